#pragma once
// Processor flags, starting another program, ending this one.

#include <string>

namespace qen {

enum : unsigned {
    WF_PMODE = 0x0001,
    WF_CPU286 = 0x0002,
    WF_CPU386 = 0x0004,
};

// Every machine this builds for is at least 386-class.
unsigned processorFlags();

// Starts program with exactly one argument, in workingDirectory, without a
// shell and without forking this process: spawned as its child, in a session
// of its own, with the descriptors that are not closed on exec. The caller
// does not wait for it; a thread waits for its end, so it leaves no zombie.
// Returns false when it could not be started.
bool startProgram(const std::string& program, const std::string& argument, const std::string& workingDirectory);

[[noreturn]] void exitProcess(int code);

} // namespace qen
