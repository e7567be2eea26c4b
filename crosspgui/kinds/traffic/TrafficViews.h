#pragma once

// The data kinds of the traffic views; trafficviews/ shows them.
//
// How a view of the monitor is put together (every view follows it):
// - Data: a container of one data kind (a ClientDataTemplate) per appliance,
//   built by the factory that its folder installs for its row of the table of
//   data kinds (ClientDataContainer::setTemplateFactory) in the folder's one
//   install function, which the monitor's start-up and the tests call.
// - Publishing: the decoder thread decodes an answer into a working object
//   of the container, never into the data the models read; in
//   objectDecoded, on the user-interface thread, the container swaps or
//   copies it into that data inside ClientDataTemplate::publish (lists with
//   histories sample them there, MonObjectListWithStats); the models (derived from
//   ClientDataModel) announce it to their views from the template's
//   publishing() and published() signals, as a layout change when the row
//   count stays and as a reset otherwise.
// - Window: a CustomMDIChild built by MainForm::createView for the view's
//   code; the main window's tree enables the entry of the code then (the
//   flag of its row in the MainMenu table).
namespace TrafficViews {

// Rows of the table of data kinds that this folder fills.
constexpr int StatsRow = 3;
constexpr int HostsRow = 4;
constexpr int InterfacesRow = 6;
constexpr int QoSRow = 7;
constexpr int HostConnectionsRow = 8;
constexpr int RuleConnectionsRow = 9;
constexpr int OutgoingConnectionsRow = 10;
constexpr int IncomingConnectionsRow = 11;
constexpr int QosConnectionsRow = 12;
constexpr int UsersRow = 13;
constexpr int FilteringRow = 21;
constexpr int DhcpLeaseRow = 35;

// Installs the factories of this folder's data kinds.
void installTemplates();
// Takes them out again (appliances known from then on lack these kinds).
void removeTemplates();

} // namespace TrafficViews
