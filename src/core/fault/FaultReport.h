// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvex {

// One register line of the report: its name as shown ("RAX") and its value.
struct FaultRegister
{
    const char* name = "";
    std::uint64_t value = 0;
};

// What is known about a fault. Plain data, filled inside a signal handler.
struct FaultInfo
{
    static constexpr std::size_t MaxRegisters = 24;

    const char* description = "";
    const char* detail = ""; // shown after the description when not empty
    std::uint64_t code = 0; // the signal number
    std::uint64_t codeAddress = 0; // the faulting instruction
    bool invalidAccess = false; // true for an invalid memory access
    std::uint64_t targetAddress = 0; // the address that could not be accessed
    int sourceLine = 0; // 0 when the source position is unknown
    const char* sourceFile = "";
    FaultRegister registers[MaxRegisters] = {};
    std::size_t registerCount = 0;
};

// Writes the fault report into `buffer` (always terminated, cut short when it does not fit)
// and returns its length. Async-signal-safe: no allocation, no locks, no library calls.
std::size_t BuildFaultReport(const FaultInfo& info, char* buffer, std::size_t size);

// A short description of a signal and its sub-code, e.g. "Invalid memory access
// (segmentation fault): address not mapped". Static texts only; async-signal-safe.
const char* DescribeFault(int signalNumber, int signalCode, const char** detail);

} // namespace quorvex
