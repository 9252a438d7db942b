#pragma once
// The social layer's exceptions. None adds fields; the inner failure, when there is one, is
// kept as an exception_ptr.
#include <exception>
#include <stdexcept>
#include <string>

class DrovmarkSocialException : public std::runtime_error {
public:
    explicit DrovmarkSocialException(const std::string& message) : std::runtime_error(message) {}
    DrovmarkSocialException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    std::exception_ptr inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class ConnectionException : public DrovmarkSocialException {
    using DrovmarkSocialException::DrovmarkSocialException;
};
class TeamOperationException : public DrovmarkSocialException {
    using DrovmarkSocialException::DrovmarkSocialException;
};
class ChatOperationException : public DrovmarkSocialException {
    using DrovmarkSocialException::DrovmarkSocialException;
};
