#include "WorkFileWriter.h"


namespace talvora::fanuc {

namespace {

void appendInteger(std::string& out, long long value)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) out += '-';
    while (n > 0) out += digits[--n];
}

void appendFixed4(std::string& out, Length value)
{
    const bool negative = value < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (negative) out += '-';
    appendInteger(out, static_cast<long long>(magnitude / 10000));
    const unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    out += '.';
    out += static_cast<char>('0' + fraction / 1000);
    out += static_cast<char>('0' + fraction / 100 % 10);
    out += static_cast<char>('0' + fraction / 10 % 10);
    out += static_cast<char>('0' + fraction % 10);
}

} // namespace

WorkFileWriter::~WorkFileWriter() { close(); }

bool WorkFileWriter::open(const std::filesystem::path& file)
{
    close();
    file_ = std::fopen(file.c_str(), "wb");
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    lastSpindle_.clear();
    lastFeed_.clear();
    firstWritten_ = false;
    buffer_.reserve(256);
    return file_ != nullptr;
}

void WorkFileWriter::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void WorkFileWriter::appendCoordinate(std::string& out, Length value)
{
    const size_t start = out.size();
    appendFixed4(out, value);
    const size_t width = out.size() - start;
    if (width < 10) out.insert(start, 10 - width, ' ');
}

void WorkFileWriter::appendHead(long blockNumber, int line)
{
    buffer_.clear();
    buffer_ += 'N';
    appendInteger(buffer_, blockNumber);
    buffer_ += ",l";
    appendInteger(buffer_, line);
    buffer_ += ',';
}

void WorkFileWriter::appendPoints(WorkPoint end, WorkPoint centre)
{
    buffer_ += "\r\n";
    appendCoordinate(buffer_, end.x);
    buffer_ += "     ";
    appendCoordinate(buffer_, end.z);
    buffer_ += "\r\n";
    appendCoordinate(buffer_, centre.x);
    buffer_ += "     ";
    appendCoordinate(buffer_, centre.z);
    buffer_ += "\r\n";
}

void WorkFileWriter::flushLine()
{
    if (file_) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
}

void WorkFileWriter::writeMove(const MoveRecord& record)
{
    appendHead(record.blockNumber, record.line);
    buffer_ += 'G';
    appendInteger(buffer_, record.motion);
    buffer_ += ',';
    if (record.motion == 33) {
        if (record.threadI) {
            buffer_ += 'I';
            appendFixed4(buffer_, *record.threadI);
            buffer_ += ',';
        }
        if (record.threadK) {
            buffer_ += 'K';
            appendFixed4(buffer_, *record.threadK);
            buffer_ += ',';
        }
    }
    if (!firstWritten_) buffer_ += "c0,";
    firstWritten_ = true;
    if (record.compensation >= 0) {
        buffer_ += 'R';
        appendInteger(buffer_, record.compensation);
        buffer_ += ',';
    }
    buffer_ += record.cycleFields;
    if (!record.spindle.empty() && record.spindle != lastSpindle_) {
        buffer_ += record.spindle;
        buffer_ += ',';
        lastSpindle_ = record.spindle;
    }
    if (!record.feed.empty() && record.feed != lastFeed_) {
        buffer_ += record.feed;
        buffer_ += ',';
        lastFeed_ = record.feed;
    }
    if (!record.tool.empty()) {
        buffer_ += 'T';
        buffer_ += record.tool;
        buffer_ += ',';
    }
    buffer_ += record.mFunctions;
    appendPoints(record.end, record.centre);
    flushLine();
}

void WorkFileWriter::writeDwell(long blockNumber, int line, double seconds, WorkPoint current, WorkPoint centre)
{
    appendHead(blockNumber, line);
    buffer_ += 't';
    appendFixed4(buffer_, toLength(seconds));
    buffer_ += ',';
    appendPoints(current, centre);
    flushLine();
}

void WorkFileWriter::writeReferenceReturn(long blockNumber, int line, int axisOrder, WorkPoint point, WorkPoint centre)
{
    appendHead(blockNumber, line);
    buffer_ += 'O';
    appendInteger(buffer_, axisOrder);
    buffer_ += ',';
    appendPoints(point, centre);
    flushLine();
}

} // namespace talvora::fanuc
