/*
 * Defines the SdlProgram functions that Program.cpp calls, plus Program::hasWindowBackend(), so a
 * build links either this or SdlProgram.cpp, not both.
 */
#include <ostream>

#include "app/Program.h"
#include "app/SdlProgram.h"

// The program built without the window backend.

int SdlProgram::Run(const CommandLineOptions&, const engine::RuntimeOptions&, std::ostream& err) {
    err << "escape: this build has no window; start it with --headless\n";
    return Program::kExitFailed;
}

int SdlProgram::Rasterise(const engine::RuntimeOptions&, std::ostream& out) {
    out << "escape: this build has no window backend to rasterise pictures with\n";
    return Program::kExitFailed;
}

bool SdlProgram::WindowAvailable() { return false; }

std::string SdlProgram::DefaultDataPath() { return {}; }

// Makes Program::Run() print the usage and stop when --headless is missing.
bool Program::hasWindowBackend() { return false; }
