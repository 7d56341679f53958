// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the reader of the book service's XML answer: any bytes must be read
// without a crash, a hang or unbounded memory; an unusable answer changes nothing, and a year
// taken from it is dated 1 January.
#include "FuzzSupport.h"
#include "core/books/BookAnswer.h"

#include <QCoreApplication>
#include <cstdint>

using namespace quorvex;
using namespace quorvex::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication<QCoreApplication>("book_answer_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const BookAnswer answer
        = readBookAnswer(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!answer.ok()) {
        require(answer.edits.isEmpty() && answer.imageUrl.isEmpty(),
            "an unusable answer changes nothing");
        return 0;
    }
    for (const BookEdit& edit : answer.edits)
        if (edit.kind == BookEdit::Kind::Published)
            require(edit.value.startsWith(QStringLiteral("01/01/")), "a year is dated 1 January");
    return 0;
}
