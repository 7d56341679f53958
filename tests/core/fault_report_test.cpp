// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fault/FaultReport.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace quorvex;

namespace {

// Compares whole fault reports character by character, and checks the words chosen for a signal
// and its code. One sample fault, an invalid memory access with two registers, feeds the report
// tests; they use it unchanged or overwrite single fields to switch parts of the report on or off.
// The text passes through a caller's buffer, so the returned length and the cut at the buffer's
// end are checked as well.
FaultInfo accessViolation()
{
    FaultInfo fault;
    fault.description = "Invalid memory access (segmentation fault)";
    fault.detail = "address not mapped";
    fault.code = 11;
    fault.codeAddress = 4198400;
    fault.invalidAccess = true;
    fault.targetAddress = 16;
    fault.registers[0] = {"RAX", 1};
    // The largest 64-bit value: printed as a signed number it would come out as -1.
    fault.registers[1] = {"RBX", 18446744073709551615ull};
    fault.registerCount = 2;
    return fault;
}

std::string build(const FaultInfo& fault)
{
    char buffer[4096];
    const std::size_t n = BuildFaultReport(fault, buffer, sizeof buffer);
    // The returned length leaves out the terminator, and the string below is built from exactly
    // that many characters.
    EXPECT_EQ(n, std::strlen(buffer));
    return std::string(buffer, n);
}

} // namespace

TEST(FaultReport, InvalidAccessWithUnknownSourceGivesTheHintAndTheTargetAddress)
{
    EXPECT_EQ(build(accessViolation()),
        "A program error has been detected:\r"
        "\r"
        "Error Message: \tInvalid memory access (segmentation fault): address not mapped\r"
        "Error Code: \t11\r"
        "Code Address:\t4198400\r"
        "Target Address:  \t16\r"
        "Sourcecode line: Enable OnError lines support to get code line information.\r"
        "\r"
        "Register content:\r"
        "RAX = \t1\r"
        "RBX = \t18446744073709551615\r");
}

TEST(FaultReport, KnownSourceListsLineAndFileAndOtherFaultsHaveNoTarget)
{
    FaultInfo fault = accessViolation();
    fault.description = "Arithmetic error";
    // With an empty detail the message line must also lose the ": " that would join the two texts.
    fault.detail = "";
    fault.code = 8;
    // targetAddress still holds 16, so it is this flag alone that removes the target line.
    fault.invalidAccess = false;
    fault.sourceLine = 42;
    fault.sourceFile = "Quorvex.cpp";
    // The register entries stay filled in; a count of 0 leaves just the heading.
    fault.registerCount = 0;
    EXPECT_EQ(build(fault),
        "A program error has been detected:\r"
        "\r"
        "Error Message: \tArithmetic error\r"
        "Error Code: \t8\r"
        "Code Address:\t4198400\r"
        "Source line: \t42\r"
        "Source file: \tQuorvex.cpp\r"
        "\r"
        "Register content:\r");
}

TEST(FaultReport, ASmallBufferIsCutShortAndStaysTerminated)
{
    char buffer[20];
    // Filled with 'x' so that a missing terminator would show up as extra text in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    const std::size_t n = BuildFaultReport(accessViolation(), buffer, sizeof buffer);
    // 20 bytes hold 19 characters and the terminator.
    EXPECT_EQ(n, 19u);
    EXPECT_EQ(std::string(buffer), "A program error has");
    EXPECT_EQ(BuildFaultReport(accessViolation(), buffer, 0), 0u);
}

TEST(FaultReport, SignalsAreDescribed)
{
    const char* detail = nullptr;
    EXPECT_STREQ(DescribeFault(SIGFPE, FPE_INTDIV, &detail), "Arithmetic error");
    EXPECT_STREQ(detail, "integer divide by zero");
    EXPECT_STREQ(DescribeFault(SIGABRT, 0, &detail), "The program aborted itself");
    // A signal without further detail sets an empty text, replacing the one left by the call
    // before.
    EXPECT_STREQ(detail, "");
    EXPECT_STREQ(
        DescribeFault(SIGSEGV, SEGV_ACCERR, &detail), "Invalid memory access (segmentation fault)");
    EXPECT_STREQ(detail, "access not permitted");
}
