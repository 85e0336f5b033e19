// "Турнир" / "Ввод со столов": the director's screen while the tables send
// their results: the server running, a live grid of the round's tables and
// boards, and the director's keys on it.
#pragma once

struct EntryDesk;

// After the round prompt (`round`): the server started on the address
// of `table_server`, the screen until Esc, the server stopped.
void TableEntryCommand(const EntryDesk& entry, int round);
