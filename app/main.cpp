// frostline: the game's command line. Everything it runs lives in app/ and below.
#include "app/Program.h"

int main(int argc, char** argv) { return Frostline::Program::Main(argc, argv); }
