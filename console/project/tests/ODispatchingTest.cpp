/*
 * Checks the settings of a deployment that copies objects from one source client to others. A
 * TDispatching keeps the chosen destinations as pointers, and GetDestinations filters them again
 * against the project each time it is asked, so a choice can go stale without harm. The source
 * must be set before the destinations, because its command version decides which clients qualify.
 * Further tests cover the option masks, the supported versions and the capacity limit of a set of
 * models.
 */
#include "console/project/ODispatching.h"

#include "console/project/OObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class DispatchingTest : public ::testing::Test {
protected:
    // Makes a client, puts it in the project and keeps ownership in the fixture. By default it
    // qualifies as a destination; each argument can spoil one condition.
    TClient* Client(int32_t id, int commandVersion, bool enabled = true, const char* address = "10.0.0.1")
    {
        auto client = std::make_unique<TClient>("fw" + std::to_string(id));
        client->ID = id;
        client->SetAddress(address);
        client->Enabled = enabled;
        client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
        project_.Add(client.get());
        owned_.push_back(std::move(client));
        return owned_.back().get();
    }
    // Returns what the job would deploy to now, which may be fewer clients than job_.Destinations
    // holds.
    std::vector<TClient*> Destinations() const
    {
        TClientList list;
        job_.GetDestinations(project_, list);
        return list.Items();
    }

    // Declared first and so destroyed last: the project and the job hold bare pointers to these
    // clients.
    std::vector<std::unique_ptr<TClient>> owned_;
    TClientList project_;
    TDispatching job_;
};

TEST_F(DispatchingTest, DestinationsAreWorkableClientsOfTheSourcesCommandVersion)
{
    TClient* source = Client(0, 9);
    TClient* same = Client(1, 9);
    TClient* older = Client(2, 7);
    TClient* disabled = Client(3, 9, false);
    TClient* noAddress = Client(4, 9, true, "");
    TClient* last = Client(5, 9);
    job_.SetSource(source);
    job_.SetDestinations(project_);
    // The source is among its own destinations. The client with another command version, the
    // disabled one and the one without an address are left out.
    EXPECT_EQ(job_.Destinations, (std::vector<TClient*>{source, same, last}));
    (void)older, (void)disabled, (void)noAddress;

    project_.Remove(same);   // no longer the project's client of its ID
    EXPECT_EQ(Destinations(), (std::vector<TClient*>{source, last}));
    // The client that had version 7 all along now matches but does not appear: the filter only
    // narrows the earlier choice and adds nothing to it.
    source->Attributs().SetValue("CommandVersion", "7");   // the source is now another appliance
    EXPECT_EQ(Destinations(), std::vector<TClient*>{source});

    // Removes the source. Of the two destinations left, one is no longer in the project and the
    // other still has version 9, so nothing remains.
    job_.RemoveDestination(0);
    EXPECT_TRUE(Destinations().empty());
}

TEST_F(DispatchingTest, ResetKeepsTheOtherOptions)
{
    job_.SetSource(Client(0, 9));
    job_.SetDestinations(project_);
    job_.ReplaceDuplicates = false;
    job_.DeleteMissing = true;
    job_.ObjectKinds[okGroups] = false;
    job_.OldObjectKinds[okoHosts] = false;
    job_.SourceCommandVersion = 9;
    job_.Reset();
    EXPECT_EQ(job_.SourceClient, nullptr);
    EXPECT_EQ(job_.SourceClientId, -1);
    EXPECT_TRUE(job_.Destinations.empty());
    EXPECT_TRUE(job_.ReplaceDuplicates);
    EXPECT_FALSE(job_.DeleteMissing);
    EXPECT_TRUE(job_.ObjectKinds[okGroups]);
    // 0x102 in the next test covers okoHosts and okoServiceGroups, and 0x1DE contains both bits,
    // so the kind switched off above is on again.
    EXPECT_EQ(job_.OldKindMask(), 0x1DEu);
    EXPECT_EQ(job_.SourceCommandVersion, 9);
}

TEST_F(DispatchingTest, OlderKindsGiveTheMergeMask)
{
    job_.OldObjectKinds.fill(false);
    EXPECT_EQ(job_.OldKindMask(), 0u);
    job_.OldObjectKinds[okoHosts] = job_.OldObjectKinds[okoServiceGroups] = true;
    // Each kind sets one bit and the mask is their sum: 0x002 + 0x100.
    EXPECT_EQ(job_.OldKindMask(), 0x102u);
}

TEST_F(DispatchingTest, VersionsUpToButNotIncluding9999AreSupported)
{
    const struct {
        const char* version;
        bool supported;
    } cases[] = {{"9.9.9.9", false}, {"9.9.9.8", true}, {"10.0.0.0", false}, {"5.0.9.0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TClient client("fw");
        client.Attributs().SetValue("Firmware", c.version);
        EXPECT_EQ(TDispatching::IsVersionSupported(client), c.supported);
    }
}

} // namespace

namespace {

TEST(QosCapacity, TheSmallestCapacityOfTheDestinationsModelsLimitsADeployment)
{
    struct Case {
        std::vector<const char*> models;   // the destinations' "Model"
        int smallest;
    };
    // The first case gives 18 through "S", because the second shows that "M" has at least 198.
    // With no usable model the result is -1, which callers must not take for a limit.
    const Case cases[] = {
        {{"S", "M"}, 18},
        {{"M", "L", "XL"}, 198},
        {{"XL", ""}, 253},   // a model without capacity is left out
        {{""}, -1},
        {{}, -1},
        {{"XL-64", "L-64"}, 198},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TClient>> owned;
        std::vector<TClient*> clients;
        std::string trace;
        for (const char* model : c.models) {
            owned.push_back(std::make_unique<TClient>(model));
            owned.back()->Attributs().SetValue("Model", model);
            clients.push_back(owned.back().get());
            trace += std::string(model) + " ";
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(SmallestQosCapacity(clients), c.smallest);
    }
    EXPECT_EQ(QosCapacity(12), 18);
    EXPECT_EQ(QosCapacity(13), -1);
    EXPECT_EQ(QosCapacity(-1), -1);
}

} // namespace
