// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessMemory.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <malloc.h>
#include <sys/resource.h>

namespace quorvex::bench {

namespace {

// A "<field>: <n> kB" line of the process status in MiB; negative when it is not there.
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // "VmHWM: 20480 kB" gives 20.
    const QRegularExpression line(QLatin1String(field) + QStringLiteral(":\\s*(\\d+) kB"));
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

} // namespace

bool restartPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets the kernel's VmHWM back to the present resident size, the same line
    // peakMemoryMiB() reads first.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

double peakMemoryMiB()
{
    const double peak = statusMiB("VmHWM");
    if (peak >= 0)
        return peak;
    // Used when the status has no such line; Linux gives ru_maxrss in kB, so one division makes
    // MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double heapInUseMiB()
{
    // uordblks counts the bytes in use within malloc's arenas, hblkhd those of large blocks mapped
    // on their own; both are needed for the total.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

} // namespace quorvex::bench
