/*
 * Passes the arguments, without the program's name, and a terminal log sink to Program::Run().
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    engine::TerminalLogSink terminal;
    return Program::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, &terminal);
}
