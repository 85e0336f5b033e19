// The help viewer: the operating instructions "read.me" of the working
// directory, 16 lines to a page in a yellow box, paged with PgUp/PgDn.
#pragma once

struct App;

// The menu command. Pages 1..17, so the first 272 lines can be shown; keys
// are compared by their code (PgUp 73, PgDn 81, Ctrl+PgUp 132, Ctrl+PgDn
// 118), Esc leaves. Without the file a message shows for a moment.
void ShowHelp(App& app);
