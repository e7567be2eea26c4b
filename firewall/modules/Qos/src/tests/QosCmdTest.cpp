// The QoS commands and exports against the stateful emulator: both list
// forms load the same queues, the slots that use a queue come from its
// filter slots, a write sends removals, updates and additions then the
// activation of the command version, and the queued exports carry their
// identifiers.

#include "firewall/modules/Qos/src/OQosCmd.h"

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "tests/support/Plugin.h"

namespace {

using sessiontest::ApplianceSessionTest;

// The expected texts below depend on these values. "mon" is stored as type=CBQ with four zero
// bandwidths, which is what makes it load as a monitoring queue, and "old" mixes a plain minimum
// of 100 with a maximum of 50%.
constexpr const char* kQos = R"(
[qos]
bandwidth=2000
drop=1
max_qids=16
policy=RED
policy=TailDrop
[qid web]
type=PRIQ
pri=5
color=FF0000
comment=browsing
[qid old]
type=CBQ
min=100
max=50%
min_rev=0
max_rev=0
color=00FF00
comment=
[qid mon]
type=CBQ
min=0
max=0
min_rev=0
max_rev=0
color=0000FF
comment=watch
)";

// Usage differs per queue: "web" is named in both filter slots, "old" in filter slot 10 and global
// slot 12, "mon" nowhere. Slot 2 also holds a separator line and a trailing remark, which must not
// disturb the search for the queue name.
constexpr const char* kSlots = R"(
[filter]
active=2
[filter 2]
name=Office
line=[Filter]
line=pass from lan to any qid web  # browsing
[filter 10]
name=Night
line=pass from lan to any qid old
line=pass from lan to any qid web
[globalfilter 12]
name=Head office
line=pass from any to any qid old
)";

class QosCmdTest : public ApplianceSessionTest {
protected:
    // Starts an appliance of the given version and binds a new command to its session. The
    // received lines are counted last, so the traffic of the start never shows up in Sent().
    void Open(int version)
    {
        StartApplianceWithAreas(version, {{"qos.txt", kQos}, {"slots.txt", kSlots}});
        command = std::make_unique<TZelCmdQos>(session.get());
        first_ = Received().size();
    }
    // Each call hands out the lines received since the previous one and moves the mark forward. A
    // bare Sent() therefore discards the traffic so far, so that the next comparison sees only
    // what follows it.
    std::vector<std::string> Sent() { return ReceivedSince(first_); }
    // Flattens a queue into one line so that a mismatch reads easily. The priority appears for
    // PRIQ and the bandwidths for CBQ only, so a monitoring queue ends after its comment unless
    // slots use it.
    static std::string Described(const TQosId& q)
    {
        std::string text = q.IdName + " " + QueueTypeLongName(q.QueueType) + " " + ColorToHexRGB(q.Color) + " [" +
                           q.Comment + "]";
        if (q.QueueType == qtPriq)
            text += " pri " + std::to_string(q.PriqPri);
        if (q.QueueType == qtCbq)
            text += " " + QosBandwidthToText(q.CbqMin) + "-" + QosBandwidthToText(q.CbqMax) + " rev " +
                    QosBandwidthToText(q.CbqMinRev) + "-" + QosBandwidthToText(q.CbqMaxRev);
        for (const TSlot* slot : q.LocalFilterSlots)
            text += " local " + std::to_string(slot->Number) + " " + slot->Name;
        for (const TSlot* slot : q.GlobalFilterSlots)
            text += " global " + std::to_string(slot->Number) + " " + slot->Name;
        return text;
    }
    // Keeps the order of the configuration, so comparing two such lists checks the order of the
    // queues as well as their content.
    static std::vector<std::string> Described(const TQosConfig& config)
    {
        std::vector<std::string> out;
        for (int i = 0; i < config.Count(); ++i)
            out.push_back(Described(*config.GetItem(i)));
        return out;
    }

    // Built on the raw session pointer, so it has to be replaced whenever the appliance is
    // restarted; Open does that.
    std::unique_ptr<TZelCmdQos> command;
    size_t first_ = 0;
};

TEST_F(QosCmdTest, BothListFormsLoadTheSameQueuesWithTheirSlots)
{
    // One list serves both versions. The bandwidths of "old" read 100-50% because each value keeps
    // its own unit, and slot 10 is expected before slot 2 although the data lists them the other
    // way round.
    const std::vector<std::string> expected = {
        "web PriQ FF0000 [browsing] pri 5 local 10 Night local 2 Office",
        "old CBQ 00FF00 [] 100-50% rev 0-0 local 10 Night global 12 Head office",
        "mon Monitoring 0000FF [watch]",
    };
    for (int version : {5, 7}) {
        SCOPED_TRACE(version);
        Open(version);
        TQosConfig config;
        ASSERT_TRUE(command->Load(config, cmFull)) << Trace();
        EXPECT_EQ(Described(config), expected);
        EXPECT_EQ(config.Bandwidth, 2000u);
        EXPECT_EQ(config.DropPolicy, 1);
        EXPECT_EQ(config.MaxQueues, 16);
        EXPECT_EQ(config.DropPolicyNames.Lines(), (std::vector<std::string>{"RED", "TailDrop"}));
        const std::vector<std::string> sent = Sent();
        // Guards the range of three taken next, which would run past the end of a shorter list.
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
                  (std::vector<std::string>{"CONFIG OBJECT QOS DROP", "CONFIG OBJECT QOS SHOW",
                                            "CONFIG OBJECT QOS QID LIST"}));
        // "mon" is the last queue, so its usage check ends the load. The check passes the queue
        // under the key name, while the lines that add or remove one use qid.
        EXPECT_EQ(sent.back(), "CONFIG OBJECT QOS QID CHECK name=\"mon\"");

        // Placeholders carry the numbers only; the minimal load reads the list alone.
        TQosConfig medium;
        ASSERT_TRUE(command->Load(medium, cmMedium));
        // With empty slot names the text keeps the blank written before each name, hence two
        // blanks after "local 10" and one at the very end.
        EXPECT_EQ(Described(*medium.GetItem(1)), "old CBQ 00FF00 [] 100-50% rev 0-0 local 10  global 12 ");
        TQosConfig minimal;
        Sent();
        ASSERT_TRUE(command->Load(minimal, cmMinimal));
        EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG OBJECT QOS QID LIST"});
        // The settings keep their initial values because the minimal load never asks for them.
        EXPECT_EQ(minimal.Bandwidth, 0u);
        EXPECT_TRUE(minimal.DropPolicyNames.Lines().empty());
        // Ends this appliance before the next round starts another. The framework calls TearDown
        // again after the test body, so it has to tolerate a second call.
        TearDown();
    }
}

TEST_F(QosCmdTest, AWriteSendsTheDifferencesThenActivates)
{
    struct Case {
        int version;
        std::vector<std::string> activation;
    };
    // The builder's line keeps the blank after ACTIVATE; the protocol trims it.
    EXPECT_EQ(TZelCmdQos::ActivateLine(false), "CONFIG OBJECT QOS ACTIVATE ");
    // Version 3 expects no activation line at all, version 5 expects one at the end; the lines
    // before it are the same for both.
    const Case cases[] = {{3, {}}, {5, {"CONFIG OBJECT QOS ACTIVATE"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        TQosConfig config;
        ASSERT_TRUE(command->Load(config, cmFull)) << Trace();
        // Makes the loaded state the baseline for the differences. The untouched "mon"
        // consequently gets no line in the write below.
        config.Commit();
        config.GetItem(config.IndexOfName("web"))->SetPriProp(2);
        // Extract hands ownership to the caller, and the reset destroys the queue at once.
        // Positions may shift afterwards, which is why queues are looked up by name each time.
        config.Extract(config.GetItem(config.IndexOfName("old"))).reset();
        TQosId* voip = config.AddQId("voip", qtCbq);
        // The second member marks a percentage: {10, true} goes out as "10%" and {0, false} as
        // "0".
        voip->SetBdwProp(qpMin, {10, true});
        voip->SetBdwProp(qpMax, {0, false});
        voip->SetStrProp(qpComment, "calls");
        config.SetBandwidth(4000);
        ASSERT_TRUE(config.IsModified(true));
        Sent();
        ASSERT_TRUE(command->WriteConfig(config)) << Trace();
        // The order matters: settings, removals, updates (update=1), then additions (update=0).
        // SET carries only the bandwidth, the one setting changed. The max_rev of 1 for "voip" is
        // not set by this test; the new queue brings it along.
        std::vector<std::string> lines = {
            "CONFIG OBJECT QOS SET bandwidth=\"4000\"",
            "CONFIG OBJECT QOS QID REMOVE qid=\"old\" force=1",
            "CONFIG OBJECT QOS QID ADD qid=\"web\" type=\"PRIQ\" update=1 pri=2 color=\"FF0000\" comment=\"browsing\"",
            "CONFIG OBJECT QOS QID ADD qid=\"voip\" type=\"CBQ\" update=0 min=\"10%\" max=\"0\" min_rev=\"0\" "
            "max_rev=\"1\" color=\"000000\" comment=\"calls\""};
        lines.insert(lines.end(), c.activation.begin(), c.activation.end());
        EXPECT_EQ(Sent(), lines);

        // What the appliance keeps reads back as written.
        TQosConfig back;
        ASSERT_TRUE(command->Load(back, cmMinimal));
        // No slots appear because the minimal load does not look up usage. The new queue comes
        // last, and "old" is gone.
        EXPECT_EQ(Described(back), (std::vector<std::string>{"web PriQ FF0000 [browsing] pri 2",
                                                             "mon Monitoring 0000FF [watch]",
                                                             "voip CBQ 000000 [calls] 10%-0 rev 0-1"}));
        TearDown();
    }
}

TEST_F(QosCmdTest, AFailedWriteCancelsAndARefusedValueSendsNothing)
{
    Open(9);
    TQosConfig config;
    ASSERT_TRUE(command->Load(config, cmFull));
    config.Commit();
    config.AddQId("fine", qtPriq);
    config.AddQId("toolongname", qtPriq); // the appliance refuses it
    ASSERT_TRUE(config.IsModified(true));
    // The refusal is expected here, so its message is suppressed.
    session->NoMessages = true;
    Sent();
    EXPECT_FALSE(command->WriteConfig(config)) << Trace();
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    // The cancel must be the last line, so that nothing follows it after the refused addition.
    EXPECT_EQ(sent.back(), "CONFIG OBJECT QOS ACTIVATE cancel");

    // A name or comment that cannot travel between double quotes.
    for (const char* comment : {"say \"hi\"", "a\tb", "a\nb"}) {
        SCOPED_TRACE(comment);
        // The queue is added and extracted again in every round, so the name "bad" is free for the
        // next comment. Both the direct and the queued way of adding it must refuse.
        TQosId* queue = config.AddQId("bad", qtPriq);
        queue->Comment = comment;
        EXPECT_FALSE(command->QIdAppend({queue}, false));
        EXPECT_FALSE(command->AddNotify(*queue, false, {}));
        config.Extract(queue).reset();
    }
    // Checked once after the loop: the lines of the failed write were already taken, so a single
    // line sent for one of the three comments would show here.
    EXPECT_TRUE(Sent().empty());
}

// Every builder of a queue line against hostile names and comments: what
// cannot travel between double quotes is refused, naming its key, before
// anything goes out; blanks, "=" and "," go out quoted and a comment holding
// them reads back whole.
TEST_F(QosCmdTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Builder {
        const char* what;
        const char* field; // named by the refusal
        bool comment; // the value goes into the comment, else the name
        std::function<bool(TZelCmdQos&, TQosConfig&, TQosId&)> send;
    };
    // CHECK ignores the queue it is given and takes the names from the configuration, so the bad
    // queue has to be part of that configuration too.
    const Builder builders[] = {
        { "ADD", "qid", false, [](TZelCmdQos& c, TQosConfig&, TQosId& q) { return c.QIdAppend({ &q }, false); } },
        { "ADD queued", "qid", false, [](TZelCmdQos& c, TQosConfig&, TQosId& q) { return c.AddNotify(q, true, {}); } },
        { "REMOVE", "qid", false, [](TZelCmdQos& c, TQosConfig&, TQosId& q) { return c.QIdDelete({ &q }); } },
        { "REMOVE queued", "qid", false,
            [](TZelCmdQos& c, TQosConfig&, TQosId& q) { return c.RemoveNotify(q, false, {}); } },
        { "CHECK", "name", false,
            [](TZelCmdQos& c, TQosConfig& config, TQosId&) { return c.ReadUsage(config, false); } },
        { "ADD comment", "comment", true,
            [](TZelCmdQos& c, TQosConfig&, TQosId& q) { return c.QIdAppend({ &q }, false); } },
        { "ADD queued comment", "comment", true,
            [](TZelCmdQos& c, TQosConfig&, TQosId& q) { return c.AddNotify(q, false, {}); } },
    };
    // The last value needs its explicit length, since a plain literal would end at the zero
    // character and leave just "a". In "a\nQUIT" the line break would start a second command line.
    const std::string refusedValues[] = { "a\tb", "a\"b", "a\rb", "a\nQUIT", std::string("a\0b", 3) };
    Open(9);
    for (const Builder& builder : builders)
        for (const std::string& value : refusedValues) {
            SCOPED_TRACE(std::string(builder.what) + " <" + value + ">");
            TQosConfig config;
            // When the comment is under test the name is a valid one, so the refusal can only come
            // from the comment.
            TQosId* queue = config.AddQId(builder.comment ? "fine" : value, qtPriq);
            if (builder.comment)
                queue->Comment = value;
            // Emptied in each round so that the count below covers this refusal alone.
            ui.messages.clear();
            EXPECT_FALSE(builder.send(*command, config, *queue));
            EXPECT_TRUE(Sent().empty()); // nothing of the change went out
            ASSERT_EQ(ui.messages.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the key, for example "qid: ".
            EXPECT_EQ(ui.messages[0].text.rfind(std::string(builder.field) + ": ", 0), 0u) << ui.messages[0].text;
        }

    // The appliance takes no blank, "=" or "," in a queue name: the name goes
    // out quoted and the appliance answers the refusal.
    session->NoMessages = true;
    for (const std::string name : { "a b", "a=b", "a,b" }) {
        SCOPED_TRACE(name);
        TQosConfig config;
        TQosId* queue = config.AddQId(name, qtPriq);
        // The false result comes from the appliance's answer here, not from the builder: the
        // comparison below shows that the line did go out. The priority of 7 is what a new queue
        // starts with.
        EXPECT_FALSE(command->QIdAppend({ queue }, false));
        EXPECT_EQ(Sent(),
            std::vector<std::string> { "CONFIG OBJECT QOS QID ADD qid=\"" + name
                + "\" type=\"PRIQ\" update=0 pri=7 color=\"000000\" comment=\"\"" });
    }
    session->NoMessages = false;
    for (int version : { 5, 9 }) {
        SCOPED_TRACE(version);
        // Comes before Open in this loop because the appliance started above is still running; the
        // last one is left to the framework.
        TearDown();
        Open(version);
        TQosConfig config;
        TQosId* queue = config.AddQId("calls", qtPriq);
        queue->Comment = "voice, video=2 a b";
        ASSERT_TRUE(command->QIdAppend({ queue }, false)) << Trace();
        // Only the first line is compared, so lines that follow the addition do not matter.
        EXPECT_EQ(Sent().at(0),
            "CONFIG OBJECT QOS QID ADD qid=\"calls\" type=\"PRIQ\" update=0 pri=7 color=\"000000\" "
            "comment=\"voice, video=2 a b\"");
        TQosConfig back;
        ASSERT_TRUE(command->Load(back, cmMinimal));
        const int index = back.IndexOfName("calls");
        // A missing name gives a negative index, which must not reach GetItem.
        ASSERT_GE(index, 0);
        EXPECT_EQ(back.GetItem(index)->Comment, "voice, video=2 a b");
    }
}

TEST_F(QosCmdTest, TheExportsQueueTheirCommandsWithTheirIdentifiers)
{
    Open(9);
    TestPlugin module("qosmod.so");
    std::vector<int32_t> tags;
    // The handler refers to tags, so tags has to outlive the replies.
    const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                      TResponseCategory) { tags.push_back(tag); };
    TQosConfig config;
    ASSERT_TRUE(module.Get<bool (*)(TFirewallSession*, TQosConfig*, uint8_t)>("LoadQosConfiguration")(
        session.get(), &config, cmMedium));
    // Sent as an unsigned 32-bit number, -1 becomes 4294967295 in the line checked below.
    config.DropPolicy = -1;
    TQosId* web = config.GetItem(0);
    Sent();
    ASSERT_TRUE(module.Get<bool (*)(TFirewallSession*, TModuleCallback)>("Cmd_QosActivate")(session.get(), &notify));
    ASSERT_TRUE(module.Get<bool (*)(TFirewallSession*, TQosConfig*, TModuleCallback)>("Cmd_QosSet")(
        session.get(), &config, &notify));
    ASSERT_TRUE(module.Get<bool (*)(TFirewallSession*, TModuleCallback)>("Cmd_QidList")(session.get(), &notify));
    ASSERT_TRUE(module.Get<bool (*)(TFirewallSession*, TQosId*, bool, TModuleCallback)>("Cmd_QidAdd")(
        session.get(), web, true, &notify));
    ASSERT_TRUE(module.Get<bool (*)(TFirewallSession*, TQosId*, bool, TModuleCallback)>("Cmd_QidRemove")(
        session.get(), web, true, &notify));
    // The exports only queue their commands, so events must run until all five replies have come
    // in.
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tags.size() == 5; }));
    // In the order of the calls: activation, settings, list, addition, removal. These numbers tell
    // the receiver which command a reply belongs to.
    EXPECT_EQ(tags, (std::vector<int32_t>{94209, 94212, 94213, 94215, 94216}));
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    // Unlike the line built by WriteConfig, this one has no quotes around its values, and it
    // carries the bandwidth although the test left it as loaded.
    EXPECT_EQ(sent[1], "CONFIG OBJECT QOS SET bandwidth=2000 drop=4294967295");
    EXPECT_EQ(sent[4], "CONFIG OBJECT QOS QID REMOVE qid=\"web\" force=1");

    // A list the caller holds decodes into the same queues.
    TStringList lines;
    lines.Add("[old]");
    lines.Add("Type=CBQ");
    lines.Add("Min=0");
    lines.Add("Max=0");
    lines.Add("Min_rev=0");
    lines.Add("Max_rev=0");
    TQosConfig decoded;
    module.Get<void (*)(const TStringList*, TQosConfig*, TFirewallSession*)>("DecodeQIdList")(&lines, &decoded,
                                                                                             session.get());
    ASSERT_EQ(decoded.Count(), 1);
    // The type says CBQ, but four zero bandwidths make it a monitoring queue, by the same rule as
    // for "mon" above.
    EXPECT_EQ(decoded.GetItem(0)->QueueType, qtMonitoring);
}

} // namespace
