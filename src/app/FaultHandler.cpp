// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FaultHandler.h"

#include "core/fault/FaultReport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace quorvex {

namespace {

// Everything the handler needs is prepared at installation: it may not allocate.
char g_executable[4096];
FaultReportTarget g_target = FaultReportTarget::Window;
char g_report[4096];
char g_terminalCopy[4096];
alignas(16) char g_alternateStack[64 * 1024];

constexpr int HandledSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void fillRegisters(FaultInfo& fault, const void* context)
{
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (!uc)
        return;
#if defined(__x86_64__)
    const greg_t* r = uc->uc_mcontext.gregs;
    fault.codeAddress = std::uint64_t(r[REG_RIP]);
    const std::pair<const char*, int> order[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX},
        {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RBP", REG_RBP}, {"RSI", REG_RSI}, {"RDI", REG_RDI},
        {"RSP", REG_RSP}, {"R8", REG_R8}, {"R9", REG_R9}, {"R10", REG_R10}, {"R11", REG_R11},
        {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}};
    for (const auto& [name, index] : order)
        fault.registers[fault.registerCount++] = {name, std::uint64_t(r[index])};
#elif defined(__aarch64__)
    const auto& m = uc->uc_mcontext;
    fault.codeAddress = m.pc;
    static const char* const names[] = {"X0", "X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9",
        "X10", "X11", "X12", "X13", "X14", "X15", "X16", "X17", "X18", "X19", "X20"};
    for (int i = 0; i < 21; ++i)
        fault.registers[fault.registerCount++] = {names[i], m.regs[i]};
    fault.registers[fault.registerCount++] = {"FP", m.regs[29]};
    fault.registers[fault.registerCount++] = {"SP", m.sp};
#else
    (void)fault;
#endif
}

void writeAll(int fd, const char* data, std::size_t size)
{
    while (size) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= std::size_t(n);
    }
}

// Starts `quorvex --fault-report REPORT` and waits for it; true when it showed the report.
bool showInFreshProcess(const char* report)
{
    if (!g_executable[0])
        return false;
    // _Fork runs no fork handlers: nothing of this broken process runs in the child.
    const pid_t child = _Fork();
    if (child < 0)
        return false;
    if (child == 0) {
        char* const args[] = {
            g_executable, const_cast<char*>(FaultReportSwitch), const_cast<char*>(report), nullptr};
        ::execve(g_executable, args, environ);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

extern "C" void ErrorHandler(int signalNumber, siginfo_t* info, void* context)
{
    FaultInfo fault;
    fault.description = DescribeFault(signalNumber, info ? info->si_code : 0, &fault.detail);
    fault.code = std::uint64_t(signalNumber);
    fault.invalidAccess = signalNumber == SIGSEGV || signalNumber == SIGBUS;
    if (fault.invalidAccess && info)
        fault.targetAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
    fillRegisters(fault, context);
    const std::size_t length = BuildFaultReport(fault, g_report, sizeof g_report);

    bool shown = false;
    if (g_target == FaultReportTarget::Window)
        shown = showInFreshProcess(g_report);
    if (!shown) {
        // The terminal gets the same text with line feeds for the carriage returns.
        for (std::size_t i = 0; i < length; ++i)
            g_terminalCopy[i] = g_report[i] == '\r' ? '\n' : g_report[i];
        writeAll(STDERR_FILENO, g_terminalCopy, length);
    }
    // A fault is a failure: the exit status says so, as a shell reports a signal.
    ::_exit(128 + signalNumber);
}

} // namespace

void InstallFaultHandler(FaultReportTarget target)
{
    g_target = target;
    const ssize_t n = ::readlink("/proc/self/exe", g_executable, sizeof g_executable - 1);
    g_executable[n > 0 ? n : 0] = '\0';

    // A stack of its own, so that a stack overflow is reported too.
    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action
    {
    };
    action.sa_sigaction = ErrorHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : HandledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

int RunFaultReportViewer(int& argc, char** argv, const QString& reportOrFile)
{
    QString report = reportOrFile;
    if (!reportOrFile.contains(QLatin1Char('\r')) && QFileInfo(reportOrFile).isFile()) {
        QFile file(reportOrFile);
        if (file.open(QIODevice::ReadOnly))
            report = QString::fromUtf8(file.readAll());
    }
    if (qEnvironmentVariableIsSet("QUORVEX_FAULT_REPORT_TO_STDOUT")) {
        const QByteArray bytes = report.toUtf8();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QString shown = report;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("OnError example"), shown, QMessageBox::Ok);
    box.exec();
    return 0;
}

void CrashForTest(const QString& kind)
{
    if (kind == QLatin1String("segv")) {
        // A write to an address no program owns: the handler sees it as the target address.
        volatile std::uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
    } else if (kind == QLatin1String("fpe")) {
        // A real division instruction: the compiler turns a plain "1 / x" into comparisons
        // that never trap, so the divide is written out for this processor.
#if defined(__x86_64__) || defined(__i386__)
        int dividend = 1;
        int zero = 0;
        asm volatile("cltd\n\tidivl %1" : "+a"(dividend) : "r"(zero) : "edx", "cc");
#else
        std::raise(SIGFPE);
#endif
    } else if (kind == QLatin1String("abort")) {
        std::abort();
    }
}

} // namespace quorvex
