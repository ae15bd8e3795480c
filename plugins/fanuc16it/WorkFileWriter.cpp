/*
 * Formats work-file blocks into one reused buffer and writes each block to a C stream. A block is
 * three CR LF lines: a head "N<block>,l<line>," with the block's fields, then the end point and
 * the centre point, each as two "%10.4f" numbers. open resets the per-file state, each write
 * method appends to the buffer and then flushes it, and close flushes the stream. The errno of the
 * first stream error is kept in failure_ and later errors do not overwrite it. Spindle and feed
 * text is remembered between moves, so an unchanged value is not repeated.
 */
#include "WorkFileWriter.h"

#include <cerrno>

namespace talvora::fanuc {

namespace {

// Writes the digits of `magnitude` backwards ending at `end`; returns where they start.
char* digitsBackwards(char* end, unsigned long long magnitude)
{
    // The do-while makes a zero magnitude still write "0".
    do {
        *--end = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return end;
}

void appendInteger(std::string& out, long long value)
{
    char buffer[24];
    char* end = buffer + sizeof buffer;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives the magnitude even of the most negative long long; 24
    // characters hold its 19 digits and the sign.
    char* start = digitsBackwards(end, negative ? 0ULL - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value));
    if (negative) *--start = '-';
    out.append(start, end);
}

// "%.4f" of a length, right-aligned in at least `width` characters.
void appendFixed4(std::string& out, Length value, size_t width = 0)
{
    char buffer[40];
    char* end = buffer + sizeof buffer;
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // The low four decimal digits of the value become the fraction: 12345 gives "1.2345", and -5
    // gives "-0.0005".
    char* start = end - 5;
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    start[0] = '.';
    for (int i = 4; i >= 1; --i) {
        start[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    start = digitsBackwards(start, magnitude / 10000);
    if (negative) *--start = '-';
    const size_t length = static_cast<size_t>(end - start);
    // "1.2345" in width 10 gets four leading blanks; longer text is not cut.
    if (length < width) out.append(width - length, ' ');
    out.append(start, end);
}

} // namespace

WorkFileWriter::~WorkFileWriter() { close(); }

bool WorkFileWriter::open(const std::filesystem::path& file)
{
    close();
    // errno is cleared so that a failed open that sets none is reported as EIO rather than as an
    // earlier value.
    errno = 0;
    file_ = std::fopen(file.c_str(), "wb");
    failure_ = file_ ? 0 : (errno != 0 ? errno : EIO);
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    // Reset so the first move of the new file writes its spindle, its feed and "c0,".
    lastSpindle_.clear();
    lastFeed_.clear();
    firstWritten_ = false;
    buffer_.reserve(256);
    return file_ != nullptr;
}

bool WorkFileWriter::close()
{
    // With no open file, this reports whatever failure is already recorded, such as a failed open.
    if (!file_) return failure_ == 0;
    if (std::fflush(file_) != 0 && failure_ == 0) failure_ = errno != 0 ? errno : EIO;
    // fclose runs even when the flush failed, so the stream is released either way.
    if (std::fclose(file_) != 0 && failure_ == 0) failure_ = errno != 0 ? errno : EIO;
    file_ = nullptr;
    return failure_ == 0;
}

void WorkFileWriter::appendCoordinate(std::string& out, Length value) { appendFixed4(out, value, 10); }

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
    if (file_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size() && failure_ == 0)
        failure_ = errno != 0 ? errno : EIO;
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
    // "c0," marks only the first move after open or after markCycleStart.
    if (!firstWritten_) buffer_ += "c0,";
    firstWritten_ = true;
    if (record.compensation >= 0) {
        buffer_ += 'R';
        appendInteger(buffer_, record.compensation);
        buffer_ += ',';
    }
    buffer_ += record.cycleFields;
    // markCycleStart does not reset lastSpindle_, so the first move of a cycle omits an unchanged
    // speed.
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
    // Unlike spindle and feed, the tool is written every time a record carries one.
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
    // The seconds go through toLength so they print with the same four decimals as a length.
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
