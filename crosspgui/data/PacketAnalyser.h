#pragma once

// Opening the packet of an alarm in the outside packet analyser.

class QString;
class QWidget;
struct PacketRecord;

// Writes the packet (its dump and record; no record: the entry carries no
// packet) into a capture file of its own and opens it in the packet analyser
// of the settings, or says in a box why not.
void openPacketInAnalyser(QWidget* parent, const QString& dump, const PacketRecord* header);
