/*
 * Declares entry points with C linkage, so each needs a name of its own: two overloads cannot
 * share one. Strings, lists and handlers still cross as C++ types, so the caller must be built
 * with matching definitions of them.
 */
#pragma once

// The exports of the firmware-5 object and group files: whole loads and saves,
// decoding of files that the caller downloaded, and the commands of each file
// queued with the caller's callback.

#include "firewall/modules/ObjectsDB/src/OObjectCmd.h"

// Whether the built-in objects come along is the caller's choice on each load; the save below has
// no such switch.
extern "C" bool ObjectsDBLoadV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects, bool addBuiltIns);
extern "C" bool ObjectsDBSaveV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects);
extern "C" void DecodeObjectsV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects,
                                const TStringList& lines, bool addBuiltIns);
// One decoder serves the group files, so groupKind has to match the file that the lines were taken
// from.
extern "C" void DecodeObjectGroupsV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects,
                                     const TStringList& lines, uint8_t groupKind);

// No config is passed in, so the answer reaches the caller through onAnswer; turning downloaded
// lines into objects is the work of DecodeObjectsV5.
extern "C" bool LoadObjectsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool LoadHostGroupsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool LoadNetworkGroupsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool LoadServiceGroupsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool SaveObjectsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects,
                                      const TAnswerHandler& onAnswer);
extern "C" bool SaveHostGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects,
                                         const TAnswerHandler& onAnswer);
extern "C" bool SaveNetworkGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects,
                                            const TAnswerHandler& onAnswer);
extern "C" bool SaveServiceGroupsCallbackV5(TFirewallSession* session, OFWObjectsV5_0::TFWObjectConfig* objects,
                                            const TAnswerHandler& onAnswer);
// Takes no config either: edited objects are handed over through SaveObjectsCallbackV5, not here.
extern "C" bool ActivateObjectsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool ActivateHostGroupsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool ActivateNetworkGroupsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
extern "C" bool ActivateServiceGroupsCallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer);
