/*
 * Keeps a loaded program as lines in a deque whose elements stay in place, chained by next and
 * before pointers and indexed in three hash maps as each line is appended. append fills a line,
 * links it after the last one and indexes its N number, an O program number and a SUB label. The
 * find methods then look lines up in those maps and return null when nothing is registered.
 */
#include "Program.h"

#include <cctype>

namespace talvora::fanuc {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

size_t blockNumberEnd(std::string_view text)
{
    // An "N" with no digits after it, or text not starting with N, counts as no number: "N12X5"
    // ends at 3, while "X5" and "NX" give 0.
    if (text.empty() || text[0] != 'N') return 0;
    size_t end = 1;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end == 1 ? 0 : end;
}

} // namespace

long leadingBlockNumber(std::string_view text)
{
    const size_t end = blockNumberEnd(text);
    if (end == 0) return -1;
    long value = 0;
    for (size_t i = 1; i < end; ++i) {
        // Nine digits pass and a tenth is refused, since after nine the value can exceed 99999999:
        // "N1234567890" gives -1.
        if (value > 99999999) return -1; // longer than any block number a control takes
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string_view afterBlockNumber(std::string_view text) { return text.substr(blockNumberEnd(text)); }

ProgramLine* Program::append(int lineCount, std::string text, bool translate)
{
    ProgramLine* raw = &lines_.emplace_back();
    raw->lineCount = lineCount;
    raw->blockNumber = leadingBlockNumber(text);
    raw->text = std::move(text);
    raw->translate = translate;
    raw->before = last_;
    if (last_)
        last_->next = raw;
    else
        first_ = raw;
    last_ = raw;
    index(raw);
    return raw;
}

void Program::index(ProgramLine* line)
{
    // try_emplace keeps the first line loaded with a number, so a later duplicate is not reachable
    // through findBlock.
    if (line->blockNumber >= 0) blocks_.try_emplace(line->blockNumber, line);
    const std::string_view body = afterBlockNumber(line->text);
    if (body.size() > 1 && body[0] == 'O' && isDigit(body[1])) {
        long number = 0;
        for (size_t i = 1; i < body.size() && isDigit(body[i]) && number < 99999999; ++i)
            number = number * 10 + (body[i] - '0');
        programNumbers_.try_emplace(number, line);
    }
    // The label is everything after "SUB": "N5SUBEND" registers "END".
    if (body.starts_with("SUB") && body.size() > 3) labels_.try_emplace(std::string(body.substr(3)), line);
}

void Program::number(ProgramLine* line, long blockNumber)
{
    line->blockNumber = blockNumber;
    // The number is only added to the lookup when no other line already holds it.
    blocks_.try_emplace(blockNumber, line);
}

ProgramLine* Program::findBlock(long blockNumber) const
{
    const auto it = blocks_.find(blockNumber);
    return it == blocks_.end() ? nullptr : it->second;
}

ProgramLine* Program::findProgramNumber(long number) const
{
    const auto it = programNumbers_.find(number);
    return it == programNumbers_.end() ? nullptr : it->second;
}

ProgramLine* Program::findLabel(std::string_view label) const
{
    const auto it = labels_.find(std::string(label));
    return it == labels_.end() ? nullptr : it->second;
}

} // namespace talvora::fanuc
