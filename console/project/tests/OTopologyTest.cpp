#include "console/project/OTopology.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TopologyFixture : ::testing::Test {
    TClient* Client(const char* name, int32_t security, int32_t newMajor)
    {
        clients.push_back(std::make_unique<TClient>(name));
        TClient* client = clients.back().get();
        client->Status.SetSecurityStatus(std::to_string(security) + "/10");
        client->Status.BootDate = 46000;
        client->Status.SetCurrentMajorId(100);
        client->Status.SetCurrentMajorId(100 + newMajor);
        return client;
    }
    std::vector<std::unique_ptr<TClient>> clients;   // the project's, outliving the tree
    TTopology root{nullptr, "Root"};
};

TEST_F(TopologyFixture, PathsClientsAndFigures)
{
    TTopology* site = root.AddTopology(std::make_unique<TTopology>(nullptr, "Site"));
    TTopology* lab = site->AddTopology(std::make_unique<TTopology>(nullptr, "Lab"));
    EXPECT_EQ(lab->Parent(), site);
    EXPECT_EQ(site->GetPath(), "Site");
    EXPECT_EQ(lab->GetPath(), "Site/Lab");

    TClient* shared = Client("shared", 3, 2);
    TClient* inLab = Client("lab", 7, 5);
    site->Entities().Add(shared);
    lab->Entities().Add(shared);
    lab->Entities().Add(inLab);
    TClientList list;
    site->GetClients(list, true);
    EXPECT_EQ(list.Items(), (std::vector<TClient*>{shared, inLab}));
    EXPECT_EQ(site->CountClients(false), 1);
    TClientList known;
    known.Add(shared);
    EXPECT_EQ(site->CountClientsNotIn(known, true), 1);

    EXPECT_EQ(site->NewMajorAlarms(), 7);
    EXPECT_EQ(site->UnackedMajorAlarms(), 7);
    inLab->Status.Acknowledge();
    EXPECT_EQ(site->UnackedMajorAlarms(), 2);
    EXPECT_EQ(site->MaxSecurityLevel(), 7);
    EXPECT_EQ(lab->MaxSystemLevel(), 0);
    EXPECT_EQ(root.Topologies().GetTopology(0)->Topologies().GetTopology(0), lab);
    TTopology empty(nullptr, "empty");
    EXPECT_EQ(empty.MaxSecurityLevel(), 0);
    EXPECT_EQ(empty.UnackedMinorAlarms(), 0);

    inLab->ID = 12;
    EXPECT_EQ(site->FindEntity(12, false), nullptr);
    EXPECT_EQ(site->FindEntity(12, true), inLab);
}

TEST_F(TopologyFixture, InsertAndLinks)
{
    root.AddTopology(std::make_unique<TTopology>(nullptr, "A"));
    auto late = std::make_unique<TTopology>(nullptr, "B");
    EXPECT_FALSE(root.InsertTopology(1, late));   // index equal to the count
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(root.InsertTopology(0, late));
    EXPECT_EQ(root.Topologies().GetTopology(0)->Name, "B");
    EXPECT_EQ(root.Topologies().GetTopology(0)->OwningList(), &root.Topologies());

    TTopology* a = root.Topologies().GetTopology(1);
    TClient* client = Client("fw", 0, 0);
    auto* router = new TEntity(26, "router");
    a->Entities().Add(client);
    a->Entities().Add(router);
    client->Link(router);
    EXPECT_EQ(a->GetLinks().Count(), 1);   // shared by its two ends, listed once
}

TEST_F(TopologyFixture, DestroyingATopologyFreesWhatItOwns)
{
    TTopology* site = root.AddTopology(std::make_unique<TTopology>(nullptr, "Site"));
    TClient* client = Client("fw", 0, 0);
    TClient* older = Client("old", 0, 0);
    older->SetObjectType(0);   // an older model, in no category: still the project's
    site->Entities().Add(client);
    site->Entities().Add(older);
    auto* router = new TEntity(26, "router");
    site->Entities().Add(router);
    site->Entities().Add(new TEntity(kKindNote, "note"));
    client->Link(router);
    root.Topologies().Remove(site);
    EXPECT_EQ(root.Topologies().Count(), 0);
    EXPECT_EQ(client->Links().Count(), 0);   // the router went with its link
    EXPECT_EQ(older->Name(), "old");
}

} // namespace
