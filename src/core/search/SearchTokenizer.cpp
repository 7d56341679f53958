// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchTokenizer.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace quorvex {

namespace {

constexpr int RunLength = 3;
// Two characters, the space, two characters.
constexpr int PairLength = 5;
constexpr int PairSpace = 2;

using TokenCallback = int (*)(void*, int, const char*, int, int, int);

// The tokenizer keeps no state: every table gets the same handle.
char instance;

int create(void*, const char**, int, Fts5Tokenizer** out)
{
    *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
    return SQLITE_OK;
}

void release(Fts5Tokenizer*) { }

int tokenize(
    Fts5Tokenizer*, void* context, int flags, const char* text, int size, TokenCallback token)
{
    if (size <= 0)
        return SQLITE_OK;
    // Where each code point starts, and the end.
    thread_local std::vector<int> starts;
    thread_local std::string folded;
    starts.clear();
    folded.assign(text, std::size_t(size));
    // Characters as LIKE reads them, also in text that is not valid UTF-8: a byte from 0xC0
    // up starts a character that takes every continuation byte after it; any other byte,
    // a stray continuation byte too, is a character of its own.
    auto byteAt = [&](int i) { return static_cast<unsigned char>(folded[std::size_t(i)]); };
    for (int i = 0; i < size;) {
        starts.push_back(i);
        const unsigned char byte = byteAt(i++);
        if (byte >= 'A' && byte <= 'Z')
            folded[std::size_t(i - 1)] = char(byte - 'A' + 'a');
        else if (byte >= 0xC0)
            while (i < size && (byteAt(i) & 0xC0) == 0x80)
                ++i;
    }
    starts.push_back(size);
    const int count = int(starts.size()) - 1;
    auto emit = [&](int first, int length) {
        const int from = starts[std::size_t(first)];
        const int to = starts[std::size_t(first + length)];
        return token(context, 0, folded.data() + from, to - from, from, to);
    };
    auto spaceAt = [&](int i) { return folded[std::size_t(starts[std::size_t(i)])] == ' '; };
    if ((flags & FTS5_TOKENIZE_QUERY) && count == PairLength && spaceAt(PairSpace))
        return emit(0, PairLength);
    for (int i = 0; i + RunLength <= count; ++i)
        if (const int rc = emit(i, RunLength); rc != SQLITE_OK)
            return rc;
    if (flags & FTS5_TOKENIZE_QUERY)
        return SQLITE_OK;
    for (int i = PairSpace; i + PairLength - PairSpace <= count; ++i)
        if (spaceAt(i))
            if (const int rc = emit(i - PairSpace, PairLength); rc != SQLITE_OK)
                return rc;
    return SQLITE_OK;
}

fts5_api* fts5Of(sqlite3* db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_bind_pointer(st, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    return api;
}

} // namespace

bool installSearchTokenizer(sqlite3* db)
{
    fts5_api* api = fts5Of(db);
    if (!api)
        return false;
    fts5_tokenizer tokenizer{&create, &release, &tokenize};
    return api->xCreateTokenizer(api, "searchtext", nullptr, &tokenizer, nullptr) == SQLITE_OK;
}

} // namespace quorvex
