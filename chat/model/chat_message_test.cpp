/*
 * Checks how records become messages and how join requests are built, with no server or channel
 * involved. Record makes its payload by parsing JSON, so the cases pass through the wire types'
 * own parsing too, and Convert runs the conversion with a chosen set of helped ids. Tables of
 * cases cover the type and the sender's name, and dynamic casts confirm which class was built. The
 * join request test replaces the engine's UTC source, which its fixture puts back afterwards.
 */
#include "chat/model/chat_message.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/clock.h"

namespace {

// content becomes the "payload" object, and its key has to fit the type for a message to be built.
// The two times differ (11 and 12) so that a swap of them would show.
MessageContentPayload Record(const std::string& type, nlohmann::json content, const std::string& id = "m1") {
    nlohmann::json j{{"id", id},          {"sender", "s-2"},   {"sender_name", "Bob"},
                     {"sender_profile_picture", "pic-2"},      {"payload_type", type},
                     {"payload", content}, {"created_at", 11}, {"updated_at", 12},
                     {"version", 3},       {"deleted_at", nullptr}};
    return j.get<MessageContentPayload>();
}

std::shared_ptr<ChatMessage> Convert(const MessageContentPayload& p, const std::set<std::string>& helped = {}) {
    return ConvertPayloadToChatMessage(&p, helped, "team_7");
}

const nlohmann::json kText{{"text_message", "hi"}};

TEST(ChatMessageTest, TheKindFollowsTheLowerCasedTypeOnly) {
    struct Case {
        std::string type;
        nlohmann::json content;
        bool built;
    };
    // The first three differ in case alone and meet after lower-casing. "text_message" is the key
    // of the content, not a type, and team_updates has an enumeration value but no branch that
    // builds it. The last case pairs a known type with another type's content.
    const Case cases[] = {
        {"text", kText, true},
        {"TEXT", kText, true},
        {"TeXt", kText, true},
        {"text_message", kText, false},
        {"TEAM_UPDATES", kText, false},
        {"team_updates", kText, false},
        {"poll", kText, false},
        {"text", nlohmann::json::object(), false},  // the member its type needs is missing
        {"help_request", kText, false},
    };
    for (const Case& c : cases) {
        auto m = Convert(Record(c.type, c.content));
        EXPECT_EQ(m != nullptr, c.built) << c.type << " " << c.content.dump();
        // The cases that build a message are texts in different spellings, so one expected kind is
        // enough.
        if (m) {
            EXPECT_EQ(m->Type, ChatMessageType::TEXT);
        }
    }
    EXPECT_EQ(ConvertPayloadToChatMessage(nullptr, {}, "team_7"), nullptr);
    // Parsed whole and stripped afterwards, so the test reaches the converter's own check and does
    // not depend on how parsing treats a missing payload.
    MessageContentPayload noContent = Record("text", kText);
    noContent.specificPayload.reset();
    EXPECT_EQ(Convert(noContent), nullptr);
}

TEST(ChatMessageTest, ACommonRecordCarriesItsIdTimesAndSender) {
    auto m = std::dynamic_pointer_cast<TextMessage>(Convert(Record("text", {{"text_message", ""}}, "m-9")));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Text, "") << "an empty text is still a text";
    EXPECT_EQ(m->ID, "m-9");
    EXPECT_EQ(m->CreatedAt, 11);
    EXPECT_EQ(m->UpdatedAt, 12);
    ASSERT_TRUE(m->Sender);
    EXPECT_EQ(m->Sender->id, "s-2");
    EXPECT_EQ(m->Sender->name, "Bob");
    EXPECT_EQ(m->Sender->profilePicture, "pic-2");
    // The converter sets neither role nor score, so these are the values of a default TeamMember.
    EXPECT_EQ(m->Sender->role, TeamMemberRole::REQUESTED);
    EXPECT_EQ(m->Sender->score, 0);
}

TEST(ChatMessageTest, AdminSendersAreNamedByTheirIdAndOthersWithoutANameAreUnknown) {
    struct Case {
        std::string sender;
        std::string senderName;
        std::string expected;
    };
    // An admin id wins over a given name and needs none. The upper-case id is not in the set, so
    // it falls under the rule for an empty name.
    const Case cases[] = {
        {"system-admin", "Eve", "system-admin"}, {"dashboard-admin", "", "dashboard-admin"},
        {"SYSTEM-ADMIN", "", "Unknown"},          {"s-3", "", "Unknown"},
        {"s-3", "Cat", "Cat"},
    };
    for (const Case& c : cases) {
        MessageContentPayload p = Record("text", kText);
        p.senderId = c.sender;
        p.senderName = c.senderName;
        auto m = Convert(p);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Sender->name, c.expected) << c.sender << "/" << c.senderName;
    }
    // Here the key is left out instead of being empty: parsing has to leave senderName empty,
    // since that is what the converter turns into "Unknown".
    nlohmann::json j{{"id", "m"}, {"sender", "s-4"}, {"payload_type", "text"}, {"payload", kText}};
    EXPECT_EQ(Convert(j.get<MessageContentPayload>())->Sender->name, "Unknown") << "sender_name absent";
}

TEST(ChatMessageTest, AHelpRequestKeepsItsAmountsAndIsMarkedWhenTheOwnPlayerHelpedIt) {
    // Unequal amounts, 5 asked and 2 received, would show a swap of Max and Received. No senders
    // are given, and the message must still have an empty list.
    auto record = Record("help_request", {{"help_request", {{"requested", 5}, {"received", 2}}}}, "h1");
    auto m = std::dynamic_pointer_cast<HelpMessage>(Convert(record));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Type, ChatMessageType::HELP);
    EXPECT_EQ(m->Max, 5);
    EXPECT_EQ(m->Received, 2);
    EXPECT_TRUE(m->Senders.empty());
    EXPECT_FALSE(m->IsHelpedByMe);
    auto helped = std::dynamic_pointer_cast<HelpMessage>(Convert(record, {"h1"}));
    EXPECT_TRUE(helped->IsHelpedByMe);
    // The id of some other message in the set must leave this one unmarked.
    EXPECT_FALSE(std::dynamic_pointer_cast<HelpMessage>(Convert(record, {"h2"}))->IsHelpedByMe);

    auto withSenders = Record("help_request", {{"help_request", {{"requested", 3}, {"senders", {"a", "b"}}}}});
    EXPECT_EQ(std::dynamic_pointer_cast<HelpMessage>(Convert(withSenders))->Senders,
              (std::vector<std::string>{"a", "b"}));
}

TEST(ChatMessageTest, RewardsAndJoinRequestsCarryTheirFields) {
    // The receivers are left out of the record, so the empty list checked below comes from
    // value_or.
    auto reward = std::dynamic_pointer_cast<RewardMessage>(
        Convert(Record("reward", {{"reward", {{"reward_id", "r1"}, {"max_receiver", 4}}}})));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Type, ChatMessageType::REWARD);
    EXPECT_EQ(reward->RewardId, "r1");
    EXPECT_EQ(reward->MaxReceiver, 4);
    EXPECT_TRUE(reward->Receivers.empty());

    auto join = std::dynamic_pointer_cast<JoinRequestMessage>(Convert(Record(
        "join_request", {{"join_request", {{"social_id", "s-5"}, {"player_name", "Dan"}, {"profile_picture", "p5"}}}})));
    ASSERT_TRUE(join);
    EXPECT_EQ(join->Type, ChatMessageType::JOIN_REQUEST);
    EXPECT_EQ(join->RequestingSocialId, "s-5");
    EXPECT_EQ(join->RequestingPlayerName, "Dan");
    EXPECT_EQ(join->RequestingProfilePicture, "p5");
}

TEST(ChatMessageTest, MemberActionsCarryTheActorAndTheTargetUnchanged) {
    // One set of data serves the three types, because each reads the same six fields from a member
    // named like the type itself.
    const nlohmann::json data{{"social_id", "s-1"},        {"player_name", "Ann"},        {"profile_picture", "p1"},
                              {"target_social_id", "s-2"}, {"target_player_name", "Bob"}, {"target_profile_picture", "p2"}};
    struct Case {
        std::string type;
        ChatMessageType kind;
    };
    const Case cases[] = {{"join_accept", ChatMessageType::JOIN_ACCEPT},
                          {"join_reject", ChatMessageType::JOIN_REJECT},
                          {"kick", ChatMessageType::KICK}};
    for (const Case& c : cases) {
        auto m = std::dynamic_pointer_cast<MemberActionMessage>(Convert(Record(c.type, {{c.type, data}})));
        ASSERT_TRUE(m) << c.type;
        EXPECT_EQ(m->Type, c.kind);
        EXPECT_EQ(m->SocialId, "s-1");
        EXPECT_EQ(m->PlayerName, "Ann");
        EXPECT_EQ(m->ProfilePicture, "p1");
        EXPECT_EQ(m->TargetSocialId, "s-2");
        EXPECT_EQ(m->TargetPlayerName, "Bob");
        EXPECT_EQ(m->TargetProfilePicture, "p2");
        // The data is complete but sits under a key that the type does not read, so its optional
        // member stays empty and nothing is built.
        EXPECT_EQ(Convert(Record(c.type, {{"kick_other", data}})), nullptr) << c.type << " without its member";
    }
    // The loop casts to the shared base class; this checks the concrete class for one of the
    // types.
    EXPECT_TRUE(std::dynamic_pointer_cast<KickMessage>(Convert(Record("kick", {{"kick", data}}))));
}

// The UTC source is shared by the whole process, so one left in place would set the time for later
// tests. TearDown also runs after a failed assertion, which a reset at the end of a test would
// not.
class JoinRequestBuilderTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Clock::SetUtcSource(nullptr); }
    void At(int64_t unixSeconds) {
        engine::Clock::SetUtcSource([unixSeconds] { return engine::Clock::FromUnixSeconds(unixSeconds); });
    }
};

TEST_F(JoinRequestBuilderTest, IdsCarryTheMemberAndTheTicksOfTheTimeTheyWereBuilt) {
    TeamMember member;
    member.id = "s-8";
    member.name = "Gus";
    member.profilePicture = "p8";
    member.role = TeamMemberRole::REQUESTED;
    At(0);
    auto first = BuildJoinRequestMessage(member);
    // The fixed source gives the builder the same time at each of its readings, so the id and both
    // times agree exactly.
    EXPECT_EQ(first->ID, "join_request_s-8_621355968000000000") << "ticks from 0001-01-01 at the Unix epoch";
    EXPECT_EQ(first->CreatedAt, 621355968000000000);
    EXPECT_EQ(first->UpdatedAt, 621355968000000000);
    // One second later is 10000000 ticks more, so the end of the id goes from 621355968000000000
    // to 621355968010000000.
    At(1);
    auto second = BuildJoinRequestMessage(member);
    EXPECT_EQ(second->ID, "join_request_s-8_621355968010000000");
    EXPECT_NE(first->ID, second->ID);
    EXPECT_EQ(second->Type, ChatMessageType::JOIN_REQUEST);
    EXPECT_EQ(second->RequestingSocialId, "s-8");
    EXPECT_EQ(second->RequestingPlayerName, "Gus");
    EXPECT_EQ(second->RequestingProfilePicture, "p8");
    ASSERT_TRUE(second->Sender);
    EXPECT_EQ(second->Sender->id, "s-8");
    EXPECT_EQ(second->Sender->name, "Gus");
    EXPECT_EQ(second->Sender->profilePicture, "") << "the builder leaves the sender's picture empty";
}

}  // namespace
