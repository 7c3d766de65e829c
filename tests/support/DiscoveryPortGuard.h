// Every case that binds a discovery port (the registry's text port and the
// Lintra port) does so inside a network namespace of its own (PrivateNetwork):
// ctest starts the cases side by side in one namespace, where one case's
// discovery sockets would hear another's queries and replies. Once installed,
// each such bind from the namespace the process started in is reported; the
// bind itself still goes ahead.
#pragma once

namespace DiscoveryPortGuard {

// Notes the namespace the process runs in now as the shared one and reports
// each bind there through `report` (a sentence naming the port). Call it
// first, before any thread starts.
void Install(void (*report)(const char *message));

} // namespace DiscoveryPortGuard
