/*
 * Pins down the chat wire format by exact text in one direction and by parsed records in the
 * other. Outgoing checks compare whole strings, so a changed member order, an extra space or a
 * written null fails them. Incoming checks feed raw JSON through ParseIncomingMessage or straight
 * into a record, then look at values, defaults and refusals. The tests share no state and need no
 * server.
 */
#include "chat/wire/chat_wire.h"

#include <gtest/gtest.h>

#include <regex>

// Letters, digits, '-', '.' and '_' pass through unchanged. A space becomes %20 and not '+', so a
// real '+' in a token (%2B) stays distinct from a space.
TEST(ChatWireTest, SocketUrlJoinsTheBaseAndPercentEncodesBothValues) {
    EXPECT_EQ(ChatSocketUrl("wss://chat.example/chat_server/api/v1", "s-1", "a.b_c"),
              "wss://chat.example/chat_server/api/v1/ws/dq?social_id=s-1&token=a.b_c");
    // An id cannot add a parameter or a fragment.
    EXPECT_EQ(ChatSocketUrl("ws://h", "a&token=x#f", "t t+/"), "ws://h/ws/dq?social_id=a%26token%3Dx%23f&token=t%20t%2B%2F");
}

TEST(ChatWireTest, LoggedUrlLeavesTheTokenValueOut) {
    EXPECT_EQ(ChatUrlForLog("ws://h/ws/dq?social_id=s-1&token=secret.value"), "ws://h/ws/dq?social_id=s-1&token=");
    // The value ends at the next '&', so parameters after the token survive. The key stays too,
    // which shows that a token was sent.
    EXPECT_EQ(ChatUrlForLog("ws://h/ws/dq?token=abc&x=1"), "ws://h/ws/dq?token=&x=1");
    EXPECT_EQ(ChatUrlForLog("ws://h/path"), "ws://h/path");
}

TEST(ChatWireTest, MessageIdsAreNewLowerCaseGuids) {
    // The fixed 4 and the [89ab] are the version and variant digits of a random (version 4) GUID.
    std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::string a = NewChatMessageId();
    std::string b = NewChatMessageId();
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, b);
}

TEST(ChatWireTest, OutgoingEnvelopeKeepsItsMemberOrderAndLeavesNullsOut) {
    // An empty record must still give {}: a default-constructed json value is null and would be
    // written as null.
    EXPECT_EQ(WriteOutgoingMessage("id-1", "connect", "team_7", ToJson(ConnectPayload{})),
              R"({"id":"id-1","type":"connect","channel":"team_7","payload":{}})");
    // Leaving out applies to absent optionals, not to empty strings: the empty body is still
    // written.
    EXPECT_EQ(WriteOutgoingMessage("i", "new_message", "c", ToJson(NewMessagePayload{""})),
              R"({"id":"i","type":"new_message","channel":"c","payload":{"body":""}})");
    EXPECT_EQ(ToJson(HistoryRequestedPayload{std::nullopt, 20, "r-1"}).dump(), R"({"limit":20,"request_id":"r-1"})");
    EXPECT_EQ(ToJson(HistoryRequestedPayload{"m-4", 5, std::nullopt}).dump(), R"({"from_message_id":"m-4","limit":5})");
    EXPECT_EQ(ToJson(RequestHelpPayload{3}).dump(), R"({"requested":3})");
    EXPECT_EQ(ToJson(SendHelpPayload{"m-9"}).dump(), R"({"target_message_id":"m-9"})");
}

TEST(ChatWireTest, IncomingEnvelopeKeepsThePayloadUntypedAndRefusesANonObjectPayload) {
    // The type keeps the server's spelling. Lower-casing is a separate step, needed before
    // comparing with the chat_types names, which are all lower case.
    auto m = ParseIncomingMessage(R"({"id":"e1","type":"ACKED","channel":"team_1","payload":{"x":1},"extra":true})");
    EXPECT_EQ(m.type, "ACKED");
    EXPECT_EQ(ChatLower(m.type), "acked");
    EXPECT_EQ(m.channel, "team_1");
    EXPECT_EQ(m.payload["x"], 1);

    auto bare = ParseIncomingMessage("{}");
    EXPECT_TRUE(bare.type.empty());
    EXPECT_TRUE(bare.payload.is_null());

    // The first three are valid JSON of the wrong shape, the last is cut off. Both kinds surface
    // as nlohmann::json::exception, so one handler covers them.
    for (const char* text : {R"({"type":"acked","channel":"c","payload":[1]})", R"({"type":"acked","channel":"c","payload":"x"})",
                             "[1,2]", "{\"type\":"}) {
        EXPECT_THROW(ParseIncomingMessage(text), nlohmann::json::exception) << text;
    }
}

TEST(ChatWireTest, MessageRecordReadsEveryMemberIgnoresUnknownOnesAndKeepsDefaultsForNulls) {
    auto j = nlohmann::json::parse(R"({
        "id":"m1","sender":"s-2","sender_name":null,"sender_profile_picture":"p.png","payload_type":"Help_Request",
        "payload":{"help_request":{"requested":5,"received":2},"text_message":null,"unknown":{"a":1}},
        "created_at":1700000000000,"updated_at":1700000000001,"version":3,"color":"red"})");
    auto m = j.get<MessageContentPayload>();
    EXPECT_EQ(m.id, "m1");
    EXPECT_EQ(m.senderId, "s-2");
    // A null name reads as the default empty string; reading null straight into a std::string
    // would throw in nlohmann::json.
    EXPECT_EQ(m.senderName, "");
    EXPECT_EQ(m.senderProfilePicture, "p.png");
    EXPECT_EQ(m.payloadType, "Help_Request");
    ASSERT_TRUE(m.specificPayload && m.specificPayload->helpRequest);
    EXPECT_EQ(m.specificPayload->helpRequest->requested, 5);
    EXPECT_EQ(m.specificPayload->helpRequest->received, 2);
    EXPECT_FALSE(m.specificPayload->helpRequest->senders.has_value());
    EXPECT_FALSE(m.specificPayload->textMessage.has_value());
    EXPECT_EQ(m.createdAt, 1700000000000);
    EXPECT_EQ(m.updatedAt, 1700000000001);
    EXPECT_EQ(m.version, 3);
    EXPECT_FALSE(m.deletedAt.has_value());
}

TEST(ChatWireTest, DeletedAtIsAbsentNullOrATime) {
    struct Case {
        const char* text;
        std::optional<int64_t> deletedAt;
    };
    // 0 is a stored time, not "not deleted": an absent or null member is what leaves the optional
    // empty. Code that asks whether a message is deleted has to test has_value(), not the number.
    for (auto c : {Case{R"({"id":"a"})", std::nullopt}, Case{R"({"id":"a","deleted_at":null})", std::nullopt},
                   Case{R"({"id":"a","deleted_at":0})", 0}, Case{R"({"id":"a","deleted_at":1767000000000})", 1767000000000}}) {
        EXPECT_EQ(nlohmann::json::parse(c.text).get<MessageContentPayload>().deletedAt, c.deletedAt) << c.text;
    }
}

TEST(ChatWireTest, EveryPayloadKindReadsItsMembers) {
    auto p = nlohmann::json::parse(R"({
        "text_message":"hi",
        "reward":{"reward_id":"r1","max_receiver":4,"receivers":["a","b"]},
        "join_request":{"social_id":"j","player_name":"Jo","profile_picture":"jp"},
        "join_accept":{"social_id":"l","player_name":"Lea","profile_picture":"lp",
                       "target_social_id":"t","target_player_name":"Tom","target_profile_picture":"tp"},
        "kick":{"social_id":"k","target_social_id":"v"}})")
                 .get<MessagePayload>();
    EXPECT_EQ(p.textMessage, "hi");
    ASSERT_TRUE(p.reward);
    EXPECT_EQ(p.reward->rewardId, "r1");
    EXPECT_EQ(p.reward->maxReceiver, 4);
    EXPECT_EQ(p.reward->receivers, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(p.joinRequest);
    EXPECT_EQ(p.joinRequest->playerName, "Jo");
    ASSERT_TRUE(p.joinAccept);
    EXPECT_EQ(p.joinAccept->targetPlayerName, "Tom");
    EXPECT_EQ(p.joinAccept->targetProfilePicture, "tp");
    ASSERT_TRUE(p.kick);
    // join_accept and kick share MemberActionData and its reader. This kick omits the names and
    // pictures, which stay empty instead of failing the read.
    EXPECT_EQ(p.kick->targetSocialId, "v");
    EXPECT_EQ(p.kick->playerName, "");
    EXPECT_FALSE(p.joinReject.has_value());
}

TEST(ChatWireTest, AckHistoryDeniedAndDeletedRecords) {
    auto ack = nlohmann::json::parse(R"({"payload_type":"history_delivered","source_event_id":"e-1",
        "payload":{"messages":[{"id":"m1"},{"id":"m2"}],"has_more":true}})")
                   .get<AckPayloadWrapper>();
    EXPECT_EQ(ack.payloadType, "history_delivered");
    EXPECT_EQ(ack.sourceEventId, "e-1");
    // Second step of the read: the wrapper keeps the result as raw json, and the caller converts
    // it once payload_type has named the record.
    auto history = ack.payload.get<HistoryDeliveredPayload>();
    ASSERT_EQ(history.messages.size(), 2u);
    EXPECT_EQ(history.messages[1].id, "m2");
    EXPECT_TRUE(history.hasMore);

    auto empty = nlohmann::json::parse(R"({"messages":null})").get<HistoryDeliveredPayload>();
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_FALSE(empty.hasMore);

    auto noType = nlohmann::json::parse(R"({"source_event_id":"e-2"})").get<AckPayloadWrapper>();
    EXPECT_FALSE(noType.payloadType.has_value());
    EXPECT_TRUE(noType.payload.is_null());

    auto denied = nlohmann::json::parse(R"({"reason":"muted","source_event_id":"e-3"})").get<DeniedPayload>();
    EXPECT_EQ(denied.reason, "muted");
    EXPECT_EQ(denied.sourceEventId, "e-3");
    EXPECT_EQ(nlohmann::json::parse(R"({"id":"m5"})").get<DeletedMessagePayload>().id, "m5");
}

// nlohmann::json on its own converts between number types without complaint: 1.5 would become 1,
// and 3000000000, above the int32_t limit of 2147483647, would wrap. The reader has to check for
// both itself. The last text also shows that a failure deep inside the payload fails the whole
// message.
TEST(ChatWireTest, MembersOfTheWrongTypeFailTheRead) {
    for (const char* text : {R"({"id":5})", R"({"created_at":"soon"})", R"({"created_at":1.5})", R"({"payload":[1]})",
                             R"({"payload":{"help_request":{"requested":3000000000}}})"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<MessageContentPayload>(), std::exception) << text;
    }
}
