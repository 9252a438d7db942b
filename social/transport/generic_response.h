#pragma once
// The reply records of the social transport.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json_record.h"

template <class T>
struct GenericResponse {
    int64_t responseCode = 0;
    std::string errorMessage;
    bool isNetworkError = false;
    bool isHttpError = false;
    std::optional<T> data;  // no value when the body was empty (or JSON null)

    GenericResponse() = default;
    GenericResponse(int64_t code, std::string error, bool networkError, bool httpError, std::optional<T> body)
        : responseCode(code),
          errorMessage(std::move(error)),
          isNetworkError(networkError),
          isHttpError(httpError),
          data(std::move(body)) {}
};

// The error body of every social feature.
struct TournamentErrorResponse {
    int64_t ErrorCode = 0;
    std::string Message;
};
JSON_RECORD_NAMED(TournamentErrorResponse, (ErrorCode, "error_code"), (Message, "msg"))

// A reply whose body is never read: any body, or none, is a success.
struct UnreadBody {};
