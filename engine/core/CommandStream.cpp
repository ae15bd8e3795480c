/*
 * Turns a text command stream into a CommandStream. Each non-blank line is split into fields, and
 * the first two are parsed as program line and record code. The record then sets a machine
 * setting, adds a stock body, defines a tool, or becomes one or two compact Instructions with
 * millimetres rounded to 0.0001 mm counts. Consecutive insert-description lines are gathered into
 * one InsertParameters and attached to their tool index when a record outside the insert range, or
 * the end of the file, closes them. Every malformed value throws EngineInputError naming the file
 * line.
 */
#include "CommandStream.h"

#include "EngineError.h"
#include "LineReader.h"
#include "TextFields.h"

#include "common/HugePages.h"
#include "common/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace talvora::engine {

namespace {

constexpr size_t kMaxFields = 32;

struct Fields {
    std::array<std::string_view, kMaxFields> items;
    size_t count = 0;
};

void tokenize(std::string_view line, Fields& out)
{
    out.count = 0;
    size_t i = 0, n = line.size();
    // Fields past the 32nd are dropped without error.
    while (i < n && out.count < kMaxFields) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.items[out.count++] = line.substr(start, i - start);
    }
}

class StreamParser {
public:
    explicit StreamParser(CommandStream& stream) : stream_(stream) {}

    void line(std::string_view text, long long fileLine)
    {
        fileLine_ = fileLine;
        tokenize(text, fields_);
        if (fields_.count == 0) return;
        if (fields_.count < 2) fail("record without a code");
        auto programLine = integer(0);
        auto code = integer(1);
        // Any record outside the insert range first closes a running insert description, so its
        // tool index is patched in before this record is handled.
        if (code < rec::InsertLinesFirst || code > rec::InsertLinesLast) finishInsert();
        if (code >= rec::MillToolFirst && code <= rec::MillToolLast)
            return millTool(programLine, static_cast<int>(code - rec::MillToolFirst));
        if (code >= rec::InsertLinesFirst && code <= rec::InsertLinesLast)
            return insertLine(programLine, static_cast<int>(code));
        record(static_cast<std::int32_t>(programLine), static_cast<int>(code));
    }

    void finish() { finishInsert(); }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw EngineInputError("command stream line " + std::to_string(fileLine_) + ": " + why);
    }

    long long integer(size_t i) const
    {
        auto f = fields_.items[i];
        long long value = 0;
        auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
        // The whole field must parse as an integer with an optional minus sign. "12.5" stops at
        // the dot and fails, as does any value beyond ±2147483647.
        if (ec != std::errc() || end != f.data() + f.size() || value < -2147483647 || value > 2147483647)
            fail("not an integer: " + std::string(f));
        return value;
    }

    double real(size_t i) const
    {
        // Only real checks that the field exists; callers of integer check the field count
        // themselves.
        if (i >= fields_.count) fail("missing value");
        const auto value = parseNumber(fields_.items[i]);
        if (!value) fail("not a number: " + std::string(fields_.items[i]));
        return *value;
    }

    std::int32_t count(double mm) const
    {
        // For example, 12.34567 mm is 123456.7 counts and rounds to 123457. The 2e9 limit, about
        // 200 m, keeps the result inside int32.
        double v = std::round(mm / kUnit);
        if (std::abs(v) > 2.0e9) fail("value out of range");
        return static_cast<std::int32_t>(v);
    }

    void push(std::int32_t programLine, std::uint16_t code, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
              std::uint16_t tool = 0)
    {
        stream_.instructions.push_back(Instruction{programLine, code, tool, {a, b, c}});
    }

    Vec3 point(size_t first) const { return {real(first), real(first + 1), real(first + 2)}; }

    void record(std::int32_t programLine, int code)
    {
        switch (code) {
        // A header without a machine field leaves machineCode at 0, which isLathe reads as not a
        // lathe.
        case rec::Header: stream_.machineCode = static_cast<int>(fields_.count > 2 ? integer(2) : 0); return;
        case rec::ToolChangePosition: stream_.toolChangePosition = point(2); return;
        case rec::ToolChangeDelay: stream_.toolChangeDelay = real(2); return;
        case rec::RapidFeed: stream_.rapidFeed = real(2); return;
        case rec::StartPosition: stream_.startPosition = point(2); return;
        case rec::Box:
        case rec::BoxHole:
        case rec::BoxFixture:
        case rec::CylinderX:
        case rec::CylinderY:
        case rec::CylinderZ:
        case rec::LatheBore:
        case rec::LatheChuck: {
            StockRecord stock;
            stock.code = code;
            // Six values must follow the code; a shorter record fails as missing a value.
            for (int k = 0; k < 6; ++k) stock.values[k] = real(2 + k);
            stream_.stock.push_back(stock);
            return;
        }
        case rec::Feed: {
            double feed = real(2);
            // Any negative feed becomes -1, the rapid marker, so only its sign is kept.
            push(programLine, rec::Feed, feed < 0 ? -1 : count(feed));
            return;
        }
        case rec::SpindleSpeed:
        case rec::Pitch: push(programLine, static_cast<std::uint16_t>(code), count(real(2))); return;
        case rec::Line: {
            Vec3 p = point(2);
            push(programLine, rec::Line, count(p.x), count(p.y), count(p.z));
            return;
        }
        case rec::ArcXYcw:
        case rec::ArcXYccw:
        case rec::ArcXZa:
        case rec::ArcXZb:
        case rec::ArcYZcw:
        case rec::ArcYZccw: {
            // An arc takes two instructions under the same program line: the record code carrying
            // the centre, then ArcEnd carrying the end point.
            Vec3 c = point(2), e = point(5);
            push(programLine, static_cast<std::uint16_t>(code), count(c.x), count(c.y), count(c.z));
            push(programLine, op::ArcEnd, count(e.x), count(e.y), count(e.z));
            return;
        }
        case rec::ThreadOn:
        case rec::ThreadOff:
        case rec::SpindleOn:
        case rec::SpindleOff:
        case rec::CoolantOn:
        case rec::CoolantOff:
        case rec::M00:
        case rec::M01:
        case rec::Start:
        case rec::End: push(programLine, static_cast<std::uint16_t>(code)); return;
        default: return; // header and set-up records the engine does not need
        }
    }

    ToolDefinition& tool(int index)
    {
        // The limit keeps every index inside the 16-bit tool field of an Instruction. The table
        // grows with undefined entries up to the highest index named, and the returned reference
        // lasts only until it grows again.
        if (index < 0 || index > 65535) fail("tool index out of range");
        if (stream_.tools.size() <= static_cast<size_t>(index)) stream_.tools.resize(index + 1);
        return stream_.tools[index];
    }

    void millTool(long long programLine, int index)
    {
        // The fields after the code describe the cutter; their errors are thrown again with this
        // stream line in front.
        std::vector<std::string_view> rest(fields_.items.begin() + 2, fields_.items.begin() + fields_.count);
        try {
            auto& definition = tool(index);
            definition.cutter = cutterFromStreamFields(rest);
            definition.defined = true;
        } catch (const EngineInputError& e) {
            fail(e.what());
        }
        // The tool index is the code's offset from 20000, so code 20012 selects tool 12.
        push(static_cast<std::int32_t>(programLine), op::ToolChange, 0, 0, 0, static_cast<std::uint16_t>(index));
    }

    void insertLine(long long programLine, int code)
    {
        // The first line of a run pushes a ToolChange at once, keeping its place among the
        // instructions. Its tool is filled in by finishInsert once a marker line has named the
        // index.
        if (!inInsert_) {
            inInsert_ = true;
            insert_ = InsertParameters{};
            insertIndex_ = -1;
            insertInstruction_ = stream_.instructions.size();
            push(static_cast<std::int32_t>(programLine), op::ToolChange);
        }
        // The last three digits decide the line's meaning. 22004 or 23004 is the index marker, and
        // any code ending in 999 is a heading; all other lines go to applyInsertLine.
        int digit = code % 1000;
        if (digit == 999) return; // section heading
        std::vector<std::string_view> rest(fields_.items.begin() + 2, fields_.items.begin() + fields_.count);
        if (digit == 4) { // index marker: "index 0.000000 name"
            if (rest.empty()) fail("insert marker without a tool index");
            // The index is the first field after the code; a later marker in the same run replaces
            // an earlier one.
            insertIndex_ = static_cast<int>(integer(2));
            if (rest.size() > 2) insert_.name = std::string(rest[2]);
            return;
        }
        try {
            applyInsertLine(insert_, digit, rest);
        } catch (const EngineInputError& e) {
            fail(e.what());
        }
    }

    void finishInsert()
    {
        if (!inInsert_) return;
        inInsert_ = false;
        // A run without a marker line fails at the record that ended it, or at the end of the
        // file.
        if (insertIndex_ < 0) fail("insert description without a tool index");
        auto& definition = tool(insertIndex_);
        definition.insert = insert_;
        definition.defined = true;
        stream_.instructions[insertInstruction_].tool = static_cast<std::uint16_t>(insertIndex_);
    }

    CommandStream& stream_;
    Fields fields_;
    long long fileLine_ = 0;
    bool inInsert_ = false;
    InsertParameters insert_;
    int insertIndex_ = -1;
    size_t insertInstruction_ = 0;
};

} // namespace

CommandStream readCommandStream(const std::filesystem::path& path)
{
    LineReader lines(path);
    if (!lines.opened()) throw EngineInputError("cannot open command stream " + path.string());
    CommandStream stream;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Reserves about one instruction per 28 bytes of file. When the size cannot be read, nothing
    // is reserved and the vector grows as usual.
    if (!ec) reserveOnHugePages(stream.instructions, size / 28 + 16);
    StreamParser parser(stream);
    while (const auto line = lines.next()) parser.line(*line, lines.lineNumber());
    if (lines.tooLong())
        throw EngineInputError("command stream line " + std::to_string(lines.lineNumber()) + " too long");
    if (lines.failed()) throw EngineInputError("cannot read command stream " + path.string());
    // Closes an insert description that runs to the end of the file.
    parser.finish();
    // A stream is rejected only when it has no header code, no stock and no instructions at all.
    if (stream.machineCode == 0 && stream.stock.empty() && stream.instructions.empty())
        throw EngineInputError("command stream holds no records: " + path.string());
    return stream;
}

} // namespace talvora::engine
