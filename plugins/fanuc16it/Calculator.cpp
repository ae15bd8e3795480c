/*
 * Executes a loaded program by moving cursor_ along its linked lines. FANUC lines are translated
 * on first use. High-level statements (IF, CALL, PCALL, MCALL, RET, RPTN, GOTO, SUB labels) are
 * run directly, and other lines are parsed into Blocks for processBlock. Jumps, calls and block
 * ranges set cursor_ and jumped_, and frames_ records where a range repeats and where a call
 * returns. Tables saved by PCALL and MCALL sit in savedTables_. A programming error is thrown as
 * CalcError and reported on the current line; in stopping mode the first one ends the run.
 * Cancellation is a process-wide atomic flag checked before each line.
 */
#include "Calculator.h"

#include "CalcError.h"
#include "Expression.h"
#include "FanucTranslation.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>

namespace talvora::fanuc {

namespace {

// This flag is shared by every Calculator in the process. It is an atomic so that requestCancel
// can set it while run is working, and run clears it when it ends.
std::atomic<bool> cancelRequested{false};

// Deep enough for any real program; a call that never returns ends here instead of exhausting memory.
constexpr size_t MaxNesting = 1000;

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A body made only of digits, points and ';', such as "12.5;", is passed over as an empty block.
bool onlyNumberText(std::string_view body)
{
    for (char c : body)
        if (!isDigit(c) && c != '.' && c != ';') return false;
    return true;
}

// Only unsigned digits are accepted, at most 12 of them. Empty, signed or longer text throws
// Syntax; "0010" gives 10.
long parseWhole(std::string_view text)
{
    if (text.empty() || text.size() > 12) throw CalcError{err::Syntax};
    long value = 0;
    for (char c : text) {
        if (!isDigit(c)) throw CalcError{err::Syntax};
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

void Calculator::requestCancel() { cancelRequested = true; }
void Calculator::clearCancel() { cancelRequested = false; }
bool Calculator::cancelPending() { return cancelRequested; }

Calculator::Calculator(const ProjectData& project, WorkFileWriter& writer, ErrorFile& errors)
    : project_(project), writer_(writer), errors_(errors), tools_(project.projectFile)
{
    feedPerMinute_ = project.feedPerMinute;
    constantSurfaceSpeed_ = project.constantSurfaceSpeed;
    spindle_ = project.spindleSpeed;
    // A lower-case s marks constant surface speed: a speed of 1000 gives "S1000.000" or
    // "s1000.000".
    spindleField_ = (constantSurfaceSpeed_ ? "s" : "S") + formatFixed(spindle_, 3);
    // In per-revolution mode the project's feed is divided by the spindle speed: a feed of 200 at
    // 1000 gives "f0.2000".
    const double feed = feedPerMinute_ ? project.feed : project.feed / spindle_;
    feedField_ = (feedPerMinute_ ? "F" : "f") + formatFixed(feed, 4);
    toolText_ = project.tool;
    const std::string toolNumber = toolText_.substr(0, toolText_.find('.'));
    // A tool counts as selected only when the part before '.' parses to a non-zero number: "3.1"
    // selects a tool, while "0.5" or an unparsable number does not.
    toolSelected_ = parseInteger(toolNumber).value_or(0) != 0;
    if (toolSelected_) pendingTool_ = toolText_;
    originX_ = toLength(project.originX);
    originZ_ = toLength(project.originZ);
    // The current point is the start point plus the origin, both converted with toLength.
    curX_ = toLength(project.startX) + originX_;
    curZ_ = toLength(project.startZ) + originZ_;
    centreX_ = originX_;
    centreZ_ = originZ_;
}

int Calculator::reportLine() const
{
    if (!line_) return 0;
    // A generated line reports callingLine_ instead of its own count; before any line has run, the
    // line is 0.
    return line_->generated() ? callingLine_ : line_->lineCount;
}

void Calculator::reportError(int code, int line)
{
    errors_.report(line, code);
    // Only in stopping mode does an error end the run. When collecting, the next line still runs.
    if (!errors_.collecting()) stop_ = true;
}

void Calculator::run(Program& program)
{
    program_ = &program;
    cursor_ = program.first();
    while (cursor_ && !stop_ && !endOfProgram_) {
        // Nothing more can reach a work file that failed a write.
        if (cancelRequested || writer_.failure() != 0) break;
        ProgramLine* line = cursor_;
        // The cursor advances before the line runs, so a jump, call or RET inside the line can
        // overwrite it. Otherwise the next line follows.
        cursor_ = line->next;
        try {
            executeReporting(*line);
        } catch (const std::exception&) {
            // Any exception other than CalcError stops the run. 103 is added only when nothing has
            // been reported yet.
            if (!errors_.anyReported()) errors_.report(reportLine(), err::Unexpected);
            stop_ = true;
        }
        // After a jump, finishLine is skipped, since its range handling would overwrite the cursor
        // the jump just set.
        if (!jumped_) finishLine(line);
    }
    try {
        // Whatever is still pending is written even after a stop or a cancellation. An error it
        // raises is charged to the last line.
        flushPending();
    } catch (const CalcError& error) {
        reportError(error.code, reportLine());
    }
    // The flag is cleared so that the next run starts without a cancellation.
    cancelRequested = false;
}

// Runs one line; a programming error is reported on it and the abandoned block leaves nothing
// behind for the next one.
void Calculator::executeReporting(ProgramLine& line)
{
    line_ = &line;
    // jumped_ is reset for each line, so it shows only this line's jump, call or return.
    jumped_ = false;
    try {
        executeLine(line);
    } catch (const CalcError& error) {
        reportError(error.code, reportLine());
        corner_.reset();
        pendingM_.clear();
        pendingCompensation_ = -1;
    }
}

// A line that closes a block range repeats the range or returns after the jump that started it.
void Calculator::finishLine(ProgramLine* line)
{
    // For a range 10.20.3, the end of block 20 lowers remaining from 3 to 2 and then to 1, sending
    // the cursor back to 10 each time. On the third pass it reaches 0 and the cursor goes to
    // returnTo, the line after the G25.
    while (!frames_.empty() && frames_.back().range && frames_.back().end == line) {
        Frame& frame = frames_.back();
        if (--frame.remaining > 0) {
            cursor_ = frame.start;
            return;
        }
        cursor_ = frame.returnTo;
        line = frame.caller; // a range may end on a line that itself ran a range
        frames_.pop_back();
    }
}

void Calculator::executeLine(ProgramLine& line)
{
    // Cycle-program lines always use factor 1; part-program lines use the program's own factor.
    unitFactor_ = line.macroGroup ? 1 : programUnitFactor_;
    std::string_view text = line.text;
    if (line.translate) {
        // The translation is cached on the line, so a loop or a repeated call translates each
        // FANUC line once. A translation error is thrown again on every pass.
        if (!line.translated) {
            Translation translation = translateFanuc(line.text);
            line.internal = std::move(translation.text);
            line.translationError = translation.error;
            line.singlePassCycle = translation.singlePassCycle;
            line.translated = true;
        }
        if (line.translationError) throw CalcError{line.translationError};
        text = line.internal;
        // Set here so that singlePassLine sees this line's block number.
        blockNumber_ = line.blockNumber;
        if (singlePassLine(line, text)) return;
    }
    if (line.macroGroup) return executeCycleBlock(line);
    blockNumber_ = line.blockNumber;
    executeBody(afterBlockNumber(text));
}

// The blocks of the cycle programs hold no statements and run often: each is parsed once. The moves
// they make carry the number of the cycle's block.
void Calculator::executeCycleBlock(ProgramLine& line)
{
    if (!line.parsed) {
        auto parsed = std::make_shared<Block>();
        if (const int code = parseBlock(afterBlockNumber(line.text), *parsed)) throw CalcError{code};
        line.parsed = std::move(parsed);
    }
    // The cached parse is copied into a fresh Block because processing marks words used, and the
    // cache must stay unmarked for the next pass. Only the first count words are copied.
    Block block;
    block.count = line.parsed->count;
    std::copy_n(line.parsed->words.begin(), block.count, block.words.begin());
    processBlock(block);
}

void Calculator::executeBody(std::string_view body)
{
    if (body.empty() || onlyNumberText(body)) return;
    // rewritten must outlive the parse, since the words of a rewritten body point into it.
    std::string rewritten;
    if (executeStatement(body, rewritten)) return;
    Block block;
    if (const int code = parseBlock(body, block)) throw CalcError{code};
    processBlock(block);
}

// The statements of the high-level language. Returns true when the line is done; otherwise `body`
// holds what is left of it as a block (the action of an IF, a GOTO written as G25).
bool Calculator::executeStatement(std::string_view& body, std::string& rewritten)
{
    // Every statement starts with one of these letters; most blocks start with another.
    if (std::string_view("CGIMOPRS").find(body[0]) == std::string_view::npos) return false;
    if (body.starts_with("IF(")) {
        int depth = 0;
        // close starts at the '(' of "IF(" and stops at its matching ')'. An unclosed condition
        // gives Syntax.
        size_t close = 2;
        for (; close < body.size(); ++close) {
            if (body[close] == '(')
                ++depth;
            else if (body[close] == ')' && --depth == 0)
                break;
        }
        if (close >= body.size()) throw CalcError{err::Syntax};
        // The condition is passed with its brackets (indices 2 to close). R, X and Z are bound to
        // the divisor, the current X in mm times the divisor, and the current Z in mm.
        const double condition =
            evaluateExpression(body.substr(2, close - 1), {params_, static_cast<double>(project_.xDivisor),
                                                           toMm(curX_) * project_.xDivisor, toMm(curZ_)});
        std::string_view rest = body.substr(close + 1);
        if (rest.starts_with("THEN")) rest.remove_prefix(4);
        const size_t elsePos = rest.find("ELSE");
        std::string_view action = rest.substr(0, elsePos);
        // Only a result of exactly 1 takes the THEN part. Any other value takes the ELSE part, or
        // nothing when there is none: "IF(c)G1X5ELSEG0X0" runs G0X0 unless c is 1.
        if (condition != 1) action = elsePos == std::string_view::npos ? std::string_view{} : rest.substr(elsePos + 4);
        if (action.empty()) return true;
        body = action;
        // The action goes through executeStatement again, so it may itself be a GOTO or a CALL. A
        // plain block returns false and is parsed by executeBody.
        return executeStatement(body, rewritten);
    }
    if (body.starts_with("SUB")) {
        if (body.find('.') != std::string_view::npos) throw CalcError{err::LabelWithPoint};
        return true; // a label: nothing to do when the run passes it
    }
    if (body == "RET") {
        returnFromCall();
        return true;
    }
    // PCALL and MCALL save the parameter table; CALL does not.
    const bool pcall = body.starts_with("PCALL") || body.starts_with("MCALL");
    if (pcall || body.starts_with("CALL")) {
        std::string_view rest = body.substr(pcall ? 5 : 4);
        const size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (pcall && name.find('.') != std::string_view::npos) throw CalcError{err::LabelWithPoint};
        if (name.empty()) throw CalcError{err::Syntax};
        // The table is saved before the assignments, so they change only the routine's copy, which
        // RET replaces with the saved one.
        if (pcall) savedTables_.push_back(params_);
        if (comma != std::string_view::npos) {
            Block block;
            std::string assignments;
            // Commas are dropped: "CALL10,P1=2,P2=3" gives "P1=2P2=3", which parseBlock splits at
            // each Pn=.
            for (char c : rest.substr(comma + 1))
                if (c != ',') assignments += c;
            if (const int code = parseBlock(assignments, block)) throw CalcError{code};
            for (Word& word : block) {
                if (word.letter != '=') throw CalcError{err::Syntax};
                assign(word);
            }
        }
        call(name, pcall);
        return true;
    }
    if (body.starts_with("RPTN")) {
        const bool label = body.size() > 4 && !isDigit(body[4]);
        if (label && body.find('.') != std::string_view::npos) throw CalcError{err::TargetNotFound};
        // "RPTN10.20.3" keeps everything after "RPT" and becomes "G25N10.20.3".
        rewritten = "G25" + std::string(body.substr(3));
        body = rewritten;
        return false;
    }
    if (body.starts_with("GOTO")) {
        std::string_view target = body.substr(4);
        if (target.starts_with('N')) target.remove_prefix(1);
        const bool label = !target.empty() && (std::isupper(static_cast<unsigned char>(target[0])) || target[0] == '_');
        const bool digits = !target.empty() && isDigit(target[0]);
        if (!label && !digits) throw CalcError{err::Syntax};
        // "GOTO10" and "GOTON10" both become "G25N10"; a label such as "GOTOLOOP" becomes
        // "G25NLOOP".
        rewritten = "G25N" + std::string(target);
        body = rewritten;
        return false;
    }
    if (body.size() > 1 && body[0] == 'O' && isDigit(body[1])) return true; // program number
    return false;
}

void Calculator::assign(const Word& word)
{
    // parseBlock lets destinations reach 999, so the table size is checked here.
    if (word.parameter < 0 || word.parameter >= ParameterCount) throw CalcError{err::Syntax};
    // The parametric form is tried first. Only text it rejects is evaluated as an expression.
    if (assignParametric(word.parameter, word.value)) return;
    params_.set(word.parameter, evaluateExpression(word.value, {params_, static_cast<double>(project_.xDivisor),
                                                                toMm(curX_) * project_.xDivisor, toMm(curZ_)}));
}

// The parametric form: Pd = a, Pd = a F n b, Pd = F n b. Returns false when the text is not of
// that form (it is then an expression).
bool Calculator::assignParametric(int destination, std::string_view text)
{
    size_t pos = 0;
    const auto operand = [&](double& value) {
        const size_t start = pos;
        bool negative = false;
        // A sign before K and one after it combine: "-K-3" gives +3.
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
        if (pos < text.size() && text[pos] == 'K') {
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
                negative = (text[pos++] == '-') != negative;
        }
        if (pos >= text.size()) return false;
        const char c = text[pos];
        if (c == 'P') {
            size_t end = pos + 1;
            int index = 0;
            while (end < text.size() && isDigit(text[end]) && index < 1000) index = index * 10 + (text[end++] - '0');
            if (end == pos + 1 || index >= ParameterCount) return false;
            value = params_.get(index);
            pos = end;
        } else if (c == 'R' || c == 'X' || c == 'Z') {
            // R is the X divisor, X is the current X in mm times that divisor, and Z is the
            // current Z in mm.
            value = c == 'R' ? project_.xDivisor : c == 'X' ? toMm(curX_) * project_.xDivisor : toMm(curZ_);
            ++pos;
        } else if (isDigit(c) || c == '.') {
            const size_t end = text.find_first_not_of("0123456789.", pos);
            const auto parsed = parseNumber(text.substr(pos, end - pos));
            if (!parsed) return false;
            value = *parsed;
            pos = end == std::string_view::npos ? text.size() : end;
        } else {
            // Anything else rewinds pos and rejects the form, so the text falls back to an
            // expression.
            pos = start;
            return false;
        }
        if (negative) value = -value;
        return true;
    };
    const auto functionNumber = [&](int& function) {
        if (pos + 1 >= text.size() || text[pos] != 'F' || !isDigit(text[pos + 1])) return false;
        function = 0;
        ++pos;
        while (pos < text.size() && isDigit(text[pos]) && function < 1000)
            function = function * 10 + (text[pos++] - '0');
        return true;
    };

    double a = 0, b = 0;
    int function = 0;
    if (functionNumber(function)) {
        // "P1=P2F1P3" applies function 1 to P2 and P3, and "P1=7" assigns 7. "P1=P2+1" stops at
        // '+' and is evaluated as an expression.
        if (!operand(b) || pos != text.size()) return false;
    } else {
        if (!operand(a)) return false;
        if (pos == text.size()) {
            params_.set(destination, a);
            return true;
        }
        if (!functionNumber(function) || !operand(b) || pos != text.size()) return false;
    }
    if (isProgramReadingFunction(function)) {
        // For the functions that read the program, b names a block and is rounded to the nearest
        // whole number.
        const long blockNumber = std::lround(b);
        if (function == 20) {
            ProgramLine* line = program_->findBlock(blockNumber);
            if (!line) throw CalcError{err::TargetNotFound};
            const ProgramLine* before = program_->previous(line);
            // Function 20 gives the number of the block before block b, or -1 when b is the first.
            b = before ? static_cast<double>(before->blockNumber) : -1;
        } else {
            b = readProgramBlock(blockNumber, function);
            if (function != 23 && line_ && line_->macroGroup) b *= programUnitFactor_; // cycle programs work in mm
        }
    }
    applyParametricFunction(params_, destination, function, a, b);
    return true;
}

// What functions 18, 19, 21, 22 and 23 read from a block of the part program: its X, Z, I or K word
// as written, or the motion code (0, 1, 2, 3 or 33) it names; 0 for what it lacks.
double Calculator::readProgramBlock(long blockNumber, int function)
{
    ProgramLine* line = program_->findBlock(blockNumber);
    if (!line) throw CalcError{err::TargetNotFound};
    std::string_view text = line->text;
    Translation translation;
    if (line->translate) {
        // The line is translated into a local value, so this read leaves the target line's cache
        // untouched.
        translation = translateFanuc(line->text);
        text = translation.text;
    }
    Block block;
    // A block that does not parse reads as 0 rather than raising an error.
    if (parseBlock(afterBlockNumber(text), block) != 0) return 0;
    if (function == 23) {
        int motion = 0;
        for (Word& word : block) {
            if (word.letter != 'G') continue;
            const int code = static_cast<int>(number(word));
            // The last motion code written wins: "G1G3" gives 3.
            if (code == 0 || code == 1 || code == 2 || code == 3 || code == 33) motion = code;
        }
        return motion;
    }
    // Function 18 reads X, 19 reads Z, 21 reads I, and any other (22) reads K. A missing word
    // gives 0.
    const Word* word = block.find(function == 18 ? 'X' : function == 19 ? 'Z' : function == 21 ? 'I' : 'K');
    return word ? number(*word) : 0;
}

// A cycle program's jumps name its own blocks; block numbers it holds in parameters name blocks of
// the part program (the profile a cycle runs).
const Program& Calculator::blocksOfLine() const { return line_ && line_->macroGroup ? *line_->macroGroup : *program_; }

ProgramLine* Calculator::findTarget(const Program& program, std::string_view target)
{
    ProgramLine* line = nullptr;
    // A leading digit means a block number, anything else a label. When neither is found the error
    // is 130.
    if (!target.empty() && isDigit(target[0]))
        line = program.findBlock(parseWhole(target));
    else
        line = program.findLabel(target);
    if (!line) throw CalcError{err::TargetNotFound};
    return line;
}

void Calculator::pushFrame(const Frame& frame)
{
    if (frames_.size() >= MaxNesting) throw CalcError{err::Unexpected};
    frames_.push_back(frame);
}

// G25: "a" jumps to block a; "a.b" runs blocks a to b and comes back; "a.b.c" does so c times.
void Calculator::jump(std::string_view target)
{
    std::string resolved;
    const Program* blocks = &blocksOfLine();
    // A target starting with P is read from parameters and always looks in the part program, even
    // from a cycle program.
    if (target.starts_with('P')) {
        resolved = targetFromParameters(target);
        target = resolved;
        blocks = program_;
    }
    const size_t firstPoint = target.find('.');
    if (firstPoint == std::string_view::npos) {
        ProgramLine* line = findTarget(*blocks, target);
        // A plain jump to its own line gives 134.
        if (line == line_) throw CalcError{err::JumpIntoItself};
        cursor_ = line;
        jumped_ = true;
        return;
    }
    const std::string_view rest = target.substr(firstPoint + 1);
    const size_t secondPoint = rest.find('.');
    ProgramLine* start = blocks->findBlock(parseWhole(target.substr(0, firstPoint)));
    ProgramLine* end = blocks->findBlock(parseWhole(rest.substr(0, secondPoint)));
    // Without a third part the range runs once.
    const long times = secondPoint == std::string_view::npos ? 1 : parseWhole(rest.substr(secondPoint + 1));
    if (!start || !end) throw CalcError{err::TargetNotFound};
    if (start == line_) throw CalcError{err::JumpIntoItself};
    bool reached = false;
    for (ProgramLine* at = start; at; at = at->next) {
        // The range must run forward from start to end. Passing the jumping line on the way gives
        // 134 only when nesting_ is 0.
        if (at == line_ && nesting_ == 0) throw CalcError{err::JumpIntoItself};
        if (at == end) {
            reached = true;
            break;
        }
    }
    // An end that comes before the start is never reached and gives 130.
    if (!reached) throw CalcError{err::TargetNotFound};
    // A count of 0 or less checks the range but runs nothing.
    if (times <= 0) return;
    // returnTo is the line after the G25, since cursor_ has already advanced. caller lets
    // finishLine go on with an outer range that ends on this line.
    pushFrame({true, start, end, cursor_, times, -1, line_});
    cursor_ = start;
    jumped_ = true;
}

// "P13.P14": each part given by a parameter is replaced by its whole value.
std::string Calculator::targetFromParameters(std::string_view target) const
{
    std::string resolved;
    size_t at = 0;
    while (at <= target.size()) {
        const size_t point = std::min(target.find('.', at), target.size());
        std::string_view part = target.substr(at, point - at);
        if (part.starts_with('P')) {
            const long index = parseWhole(part.substr(1));
            if (part.size() < 2 || index < 0 || index >= ParameterCount) throw CalcError{err::Syntax};
            // Each parameter part is rounded: with P13 = 10.6 and P14 = 20, "P13.P14" becomes
            // "11.20".
            resolved += std::to_string(std::lround(params_.get(static_cast<int>(index))));
        } else {
            resolved += part;
        }
        if (point == target.size()) break;
        resolved += '.';
        at = point + 1;
    }
    return resolved;
}

namespace {

ProgramLine* findCallTarget(const Program& program, std::string_view target)
{
    if (target.empty()) return nullptr;
    if (!isDigit(target[0])) return program.findLabel(target);
    const long number = parseWhole(target);
    // A number names a program number first, and a block number only when no program has it.
    if (ProgramLine* line = program.findProgramNumber(number)) return line;
    return program.findBlock(number);
}

} // namespace

void Calculator::call(std::string_view target, bool saveParameters)
{
    ProgramLine* line = findCallTarget(*program_, target);
    if (!line) {
        // When the target is missing, the table PCALL saved is put back, undoing its assignments.
        if (saveParameters) {
            params_ = savedTables_.back();
            savedTables_.pop_back();
        }
        throw CalcError{err::TargetNotFound};
    }
    if (line == line_) throw CalcError{err::JumpIntoItself};
    if (frames_.size() >= MaxNesting) {
        if (saveParameters) savedTables_.pop_back();
        throw CalcError{err::Unexpected};
    }
    frames_.push_back(
        {false, nullptr, nullptr, cursor_, 0, saveParameters ? static_cast<int>(savedTables_.size()) - 1 : -1});
    cursor_ = line;
    jumped_ = true;
}

// G24: back after the call; a return without a call ends the program.
void Calculator::returnFromCall()
{
    while (!frames_.empty() && frames_.back().range) frames_.pop_back();
    // Range frames opened inside the routine are dropped first, so RET from within a repeat still
    // returns to the caller. With no call frame left, the program ends.
    if (frames_.empty()) {
        endOfProgram_ = true;
        return;
    }
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (frame.savedParameters >= 0) {
        params_ = savedTables_.at(static_cast<size_t>(frame.savedParameters));
        // resize drops this table and any saved after it.
        savedTables_.resize(static_cast<size_t>(frame.savedParameters));
    }
    cursor_ = frame.returnTo;
    jumped_ = true;
}

} // namespace talvora::fanuc
