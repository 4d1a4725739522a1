// Scene pieces that no scene of the catalogue carries: a line splitter, a grow-and-fall line,
// a trigger forwarder and a marker. They are built and tested as a library of their own.

// The program calls one registration function per game folder. These pieces make no scene,
// so this one registers nothing, and their names stay unknown scene names to the program.
void RegisterGame_LinePieces() {}
