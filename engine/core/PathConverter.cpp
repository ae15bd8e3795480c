/*
 * Converts a recorded command stream, one line of fields per record, into a text point file. Each
 * line's first field is its program line and its second a record code. Header records pick the
 * lathe arc frame, feed records switch between rapid and feed, line records write their end point,
 * and arc records are broken into chords through ArcFrame and arcPoints. The current position
 * carries from record to record, because an arc starts where the last point ended. Any unparsable
 * record stops the conversion with an error and leaves the points written so far in the file.
 */
#include "PathConverter.h"

#include "ArcFrame.h"
#include "LineReader.h"
#include "TextFields.h"

#include "common/NumberFormat.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace talvora::engine {

namespace {
enum PointKind { Rapid = 0, Feed = 1, ArcPoint = 2 };

class PointWriter {
public:
    explicit PointWriter(std::FILE* out) : out_(out) {}
    // "P:line,[x y z] kind", the coordinates as "%.4f" would write them; printf's format parsing
    // was most of the conversion's time.
    void write(long long line, Vec3 p, int kind)
    {
        char text[160];
        char* at = text;
        char* const end = text + sizeof text;
        *at++ = 'P';
        *at++ = ':';
        at = std::to_chars(at, end, line).ptr;
        *at++ = ',';
        *at++ = '[';
        for (double value : {p.x, p.y, p.z}) {
            at = std::to_chars(at, end, value, std::chars_format::fixed, 4).ptr;
            *at++ = ' ';
        }
        // The loop leaves a space after z, and this turns it into the closing bracket, giving
        // "[1.0000 2.0000 3.0000]".
        at[-1] = ']';
        *at++ = ' ';
        at = std::to_chars(at, end, kind).ptr;
        *at++ = '\n';
        std::fwrite(text, 1, static_cast<size_t>(at - text), out_);
    }

private:
    std::FILE* out_;
};

bool point(const std::vector<std::string_view>& f, size_t first, Vec3& p)
{
    // Needs three fields starting at `first`; on a short or unparsable field it returns false and
    // leaves p unchanged.
    if (f.size() < first + 3) return false;
    auto x = parseNumber(f[first]), y = parseNumber(f[first + 1]), z = parseNumber(f[first + 2]);
    if (!x || !y || !z) return false;
    p = {*x, *y, *z};
    return true;
}
} // namespace

ConversionResult convertStreamToPoints(const std::filesystem::path& streamPath, const std::filesystem::path& pointsPath,
                                       double chordTolerance)
{
    LineReader lines(streamPath);
    if (!lines.opened()) return ConversionResult::StreamUnreadable;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(pointsPath.c_str(), "wb"), &std::fclose);
    if (!out) return ConversionResult::OutputUnwritable;
    PointWriter writer(out.get());
    std::vector<std::string_view> f;
    // Points count as rapid until the first feed record, and a negative feed value marks the lines
    // after it as rapid.
    bool lathe = false, rapid = true;
    Vec3 position;
    while (const auto line = lines.next()) {
        splitFields(*line, f);
        if (f.empty()) continue;
        auto programLine = parseInteger(f[0]);
        auto code = f.size() > 1 ? parseInteger(f[1]) : std::nullopt;
        if (!programLine || !code) return ConversionResult::StreamMalformed;
        if (*code == rec::Header) {
            // A third field from 103 to 105 selects the lathe arc frame; a missing or unparsable
            // field counts as 0.
            lathe = f.size() > 2 && parseInteger(f[2]).value_or(0) >= 103 && parseInteger(f[2]).value_or(0) <= 105;
        } else if (*code == rec::StartPosition) {
            if (!point(f, 2, position)) return ConversionResult::StreamMalformed;
            writer.write(0, position, Rapid);
        } else if (*code == rec::Feed) {
            auto feed = f.size() > 2 ? parseNumber(f[2]) : std::nullopt;
            if (!feed) return ConversionResult::StreamMalformed;
            rapid = *feed < 0;
        } else if (*code == rec::Line) {
            if (!point(f, 2, position)) return ConversionResult::StreamMalformed;
            writer.write(*programLine, position, rapid ? Rapid : Feed);
        } else if (isArcRecord(static_cast<int>(*code))) {
            Vec3 centre, end;
            if (!point(f, 2, centre) || !point(f, 5, end)) return ConversionResult::StreamMalformed;
            ArcFrame frame = arcFrame(static_cast<int>(*code), lathe);
            auto points =
                arcPoints(frame.uv(position), frame.uv(end), frame.uv(centre), frame.clockwise, chordTolerance);
            double w0 = frame.across(position), w1 = frame.across(end);
            for (size_t k = 1; k + 1 < points.size(); ++k)
                writer.write(*programLine, frame.back(points[k], w0 + (w1 - w0) * k / (points.size() - 1)), ArcPoint);
            position = end;
            writer.write(*programLine, position, ArcPoint);
        }
    }
    // A read failure is reported before an overlong line. A failed flush or an earlier write error
    // reports the output as unwritable.
    if (lines.failed()) return ConversionResult::StreamUnreadable;
    if (lines.tooLong()) return ConversionResult::StreamMalformed;
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) return ConversionResult::OutputUnwritable;
    return ConversionResult::Done;
}

} // namespace talvora::engine
