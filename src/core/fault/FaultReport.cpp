// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fault/FaultReport.h"

#include <csignal>

namespace quorvex {

namespace {

// Appends into a fixed buffer, keeping room for the terminating zero.
class ReportWriter
{
public:
    ReportWriter(char* buffer, std::size_t size)
        : m_buffer(buffer)
        , m_size(size)
    { }

    void text(const char* s)
    {
        // A null pointer counts as empty text.
        while (s && *s)
            put(*s++);
    }

    void decimal(std::uint64_t value)
    {
        // The largest 64-bit value has 20 digits, so 24 places are enough.
        char digits[24];
        int n = 0;
        // The digits come out lowest first: 507 is stored as 7, 0, 5 and then written backwards.
        // Testing after the first step lets 0 give one digit.
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value);
        while (n)
            put(digits[--n]);
    }

    std::size_t finish()
    {
        // put() keeps m_length below m_size, so this index is inside the buffer; with a size of 0
        // nothing is touched.
        if (m_size)
            m_buffer[m_length] = '\0';
        return m_length;
    }

private:
    void put(char c)
    {
        // One place is held back for the zero: with a size of 8, seven characters are stored and
        // later ones are dropped.
        if (m_length + 1 < m_size)
            m_buffer[m_length++] = c;
    }

    char* m_buffer;
    std::size_t m_size;
    std::size_t m_length = 0;
};

} // namespace

// Runs through the report once, from top to bottom. The bounds check sits in ReportWriter::put(),
// so the calls here need none of their own. The result is the length stored, not the length an
// uncut report would have had.
std::size_t BuildFaultReport(const FaultInfo& info, char* buffer, std::size_t size)
{
    ReportWriter out(buffer, size);
    out.text("A program error has been detected:\r");
    out.text("\r");
    out.text("Error Message: \t");
    out.text(info.description);
    if (info.detail && *info.detail) {
        out.text(": ");
        out.text(info.detail);
    }
    out.text("\r");
    out.text("Error Code: \t");
    out.decimal(info.code);
    out.text("\r");
    out.text("Code Address:\t");
    out.decimal(info.codeAddress);
    out.text("\r");
    if (info.invalidAccess) {
        out.text("Target Address:  \t");
        out.decimal(info.targetAddress);
        out.text("\r");
    }
    // The cast to unsigned below relies on this test: only a line number above 0 gets there.
    if (info.sourceLine <= 0) {
        out.text("Sourcecode line: Enable OnError lines support to get code line information.\r");
    } else {
        out.text("Source line: \t");
        out.decimal(std::uint64_t(info.sourceLine));
        out.text("\r");
        out.text("Source file: \t");
        out.text(info.sourceFile);
        out.text("\r");
    }
    out.text("\r");
    out.text("Register content:\r");
    // The second condition keeps the loop inside the array when registerCount is larger than
    // MaxRegisters.
    for (std::size_t i = 0; i < info.registerCount && i < FaultInfo::MaxRegisters; ++i) {
        out.text(info.registers[i].name);
        out.text(" = \t");
        out.decimal(info.registers[i].value);
        out.text("\r");
    }
    return out.finish();
}

// `detail` may be null. Otherwise it is set to an empty text first, so the caller gets a valid
// string even for a signal or sub-code that has no detail here.
const char* DescribeFault(int signalNumber, int signalCode, const char** detail)
{
    const char* none = "";
    if (detail)
        *detail = none;
    auto withDetail = [&](const char* d) {
        if (detail)
            *detail = d;
    };
    // Sub-codes have a meaning only together with their signal, as the same number can stand for
    // different things under SIGSEGV, SIGBUS and SIGFPE. That is why each is compared inside its
    // own case.
    switch (signalNumber) {
    case SIGSEGV:
        if (signalCode == SEGV_MAPERR)
            withDetail("address not mapped");
        else if (signalCode == SEGV_ACCERR)
            withDetail("access not permitted");
        return "Invalid memory access (segmentation fault)";
    case SIGBUS:
        if (signalCode == BUS_ADRALN)
            withDetail("misaligned address");
        else if (signalCode == BUS_ADRERR)
            withDetail("no such physical address");
        return "Invalid memory access (bus error)";
    case SIGFPE:
        if (signalCode == FPE_INTDIV)
            withDetail("integer divide by zero");
        else if (signalCode == FPE_INTOVF)
            withDetail("integer overflow");
        else if (signalCode == FPE_FLTDIV)
            withDetail("floating-point divide by zero");
        return "Arithmetic error";
    case SIGILL:
        return "Illegal instruction";
    case SIGABRT:
        return "The program aborted itself";
    default:
        return "Unexpected signal";
    }
}

} // namespace quorvex
