#include "system/toolbelt/tools/RegExp.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/WinTypes.h"

namespace {

// Node opcodes. Each node: opcode, 16-bit offset to the next node (big-endian, 0 = none; BACK
// counts backwards), then for some opcodes a zero-terminated operand.
constexpr char END = 0;       // end of program
constexpr char BOL = 1;       // start of the searched text
constexpr char EOL = 2;       // end of the searched text
constexpr char ANY = 3;       // any one character
constexpr char ANYOF = 4;     // any character of the operand
constexpr char ANYBUT = 5;    // any character not in the operand
constexpr char BRANCH = 6;    // this alternative, or the next BRANCH
constexpr char BACK = 7;      // loop back
constexpr char EXACTLY = 8;   // the operand's text
constexpr char NOTHING = 9;   // the empty text
constexpr char STAR = 10;     // the single-character node in the operand, 0 or more times
constexpr char PLUS = 11;     // the same, 1 or more times
constexpr char OPEN = 20;     // OPEN + n: start of group n
constexpr char CLOSE = 30;    // CLOSE + n: end of group n
constexpr char kInvalidOp = static_cast<char>(0xFF);

// What the parser learns about a piece, branch or expression.
constexpr int WORST = 0;     // may match the empty text
constexpr int HASWIDTH = 1;  // never matches the empty text
constexpr int SIMPLE = 2;    // one character wide: may be the operand of STAR or PLUS
constexpr int SPSTART = 4;   // starts with * or +

constexpr const char* META = "^$.[()|?+*\\";

// Offsets are 16 bits, so a program may not grow beyond what they can reach.
constexpr std::size_t kMaxProgram = 0xFFFF;
// A search call is given up when it needs more than about 64 MB of backtracking state or more
// than this many steps (nodes tried, choices revisited, characters repeated): nested repetitions
// can otherwise take exponential time on short texts. Both lie far beyond what a search of a
// text line or a sequence needs.
constexpr std::size_t kMaxFrames = std::size_t{1} << 22;
constexpr std::uint64_t kMaxSteps = std::uint64_t{1} << 24;

bool ISMULT(char c) {
    return c == '*' || c == '+' || c == '?';
}

char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void ToUpper(std::string& text) {
    for (char& c : text)
        c = ToUpper(c);
}

// (a + b) / 2 truncated toward zero, without overflow.
int Middle(int a, int b) {
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}

char* NewCopy(std::string_view text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace

CRegExp::CRegExp() {
    clearGroups();
}

CRegExp::~CRegExp() = default;

// ---------------------------------------------------------------------------------------------
// Compilation: two passes with the same parser. The first counts the program size and checks
// the syntax (every node is the dummy), the second writes the nodes.

int CRegExp::RegComp(const char* expression, int caseFold, char* errorBuffer) {
    errorBuffer_ = errorBuffer;
    if (expression == nullptr || *expression == '\0')
        return FALSE;
    compiled_ = TRUE;
    std::string text(expression);
    if (caseFold)
        ToUpper(text);
    expression_ = text;
    const int compiled = compile();
    expression_ = {};
    return compiled;
}

int CRegExp::compile() {
    emit_ = 0;
    regparse_ = 0;
    regnpar_ = 1;
    regsize_ = 0;
    regcode_ = kDummy;
    int flags = 0;
    if (reg(0, &flags) == kNone)
        return FALSE;
    if (regsize_ > kMaxProgram) {
        report("Regexp too big.");
        return FALSE;
    }

    // A failure from here on keeps the program that was in force.
    std::vector<unsigned char> previousProgram = std::move(program_);
    const char previousStart = regstart_;
    const char previousAnchor = reganch_;
    const Node previousMust = regmust_;
    const std::uint32_t previousMustLength = regmlen_;

    program_.assign(regsize_, 0);
    emit_ = 1;
    overflow_ = false;
    regparse_ = 0;
    regnpar_ = 1;
    regcode_ = 0;
    if (reg(0, &flags) == kNone || overflow_ || static_cast<std::size_t>(regcode_) != program_.size()) {
        if (!overflow_ && static_cast<std::size_t>(regcode_) != program_.size())
            report("Regexp corruption.");
        program_ = std::move(previousProgram);
        regstart_ = previousStart;
        reganch_ = previousAnchor;
        regmust_ = previousMust;
        regmlen_ = previousMustLength;
        return FALSE;
    }

    regstart_ = '\0';
    reganch_ = 0;
    regmust_ = kNone;
    regmlen_ = 0;
    Node scan = 0;  // the first BRANCH
    if (OP(regnext(scan)) == END) {  // only one top-level alternative
        scan = OPERAND(scan);
        if (OP(scan) == EXACTLY)
            regstart_ = static_cast<char>(program_[static_cast<std::size_t>(OPERAND(scan))]);
        else if (OP(scan) == BOL)
            reganch_ = 1;
        // When the expression may start with a repetition, a literal every match contains is a
        // cheap test before any try. The later of equally long literals is taken: the first
        // character check already covers the start.
        if (flags & SPSTART) {
            Node longest = kNone;
            std::size_t length = 0;
            for (; scan != kNone; scan = regnext(scan)) {
                if (OP(scan) == EXACTLY && operandText(scan).size() >= length) {
                    longest = OPERAND(scan);
                    length = operandText(scan).size();
                }
            }
            regmust_ = longest;
            regmlen_ = static_cast<std::uint32_t>(length);
        }
    }
    return TRUE;
}

CRegExp::Node CRegExp::fail(const char* message) {
    report(message);
    return kNone;
}

char CRegExp::peek() const {
    return regparse_ < expression_.size() ? expression_[regparse_] : '\0';
}

// An expression, or the inside of a group: branches separated by |.
CRegExp::Node CRegExp::reg(int paren, int* flagp) {
    *flagp = HASWIDTH;
    Node ret = kNone;
    int parno = 0;
    if (paren) {
        if (regnpar_ >= NSUBEXP)
            return fail("Too many ().");
        parno = regnpar_++;
        ret = regnode(static_cast<char>(OPEN + parno));
    }

    int flags = 0;
    Node br = regbranch(&flags);
    if (br == kNone)
        return kNone;
    if (ret != kNone)
        regtail(ret, br);  // OPEN -> first branch
    else
        ret = br;
    if (!(flags & HASWIDTH))
        *flagp &= ~HASWIDTH;
    *flagp |= flags & SPSTART;
    while (peek() == '|') {
        ++regparse_;
        br = regbranch(&flags);
        if (br == kNone)
            return kNone;
        regtail(ret, br);  // BRANCH -> BRANCH
        if (!(flags & HASWIDTH))
            *flagp &= ~HASWIDTH;
        *flagp |= flags & SPSTART;
    }

    const Node ender = regnode(paren ? static_cast<char>(CLOSE + parno) : END);
    regtail(ret, ender);
    for (Node branch = ret; branch != kNone; branch = regnext(branch))
        regoptail(branch, ender);

    if (paren) {
        if (peek() != ')')
            return fail("Unterminated ()");
        ++regparse_;
    } else if (peek() != '\0') {
        if (peek() == ')')
            return fail("Unmatched ()");
        return fail("Internal error: invalid characters on end.");
    }
    return ret;
}

// One alternative: a BRANCH node followed by its pieces.
CRegExp::Node CRegExp::regbranch(int* flagp) {
    *flagp = WORST;
    const Node ret = regnode(BRANCH);
    Node chain = kNone;
    while (peek() != '\0' && peek() != '|' && peek() != ')') {
        int flags = 0;
        const Node latest = regpiece(&flags);
        if (latest == kNone)
            return kNone;
        *flagp |= flags & HASWIDTH;
        if (chain == kNone)
            *flagp |= flags & SPSTART;
        else
            regtail(chain, latest);
        chain = latest;
    }
    if (chain == kNone)
        regnode(NOTHING);
    return ret;
}

// An atom with its quantifier. A single-character atom becomes STAR or PLUS; anything else is
// built from BRANCH, BACK and NOTHING: x* as (x&|), x+ as x(&|), x? as (x|), & meaning self.
CRegExp::Node CRegExp::regpiece(int* flagp) {
    int flags = 0;
    const Node ret = regatom(&flags);
    if (ret == kNone)
        return kNone;

    const char op = peek();
    if (!ISMULT(op)) {
        *flagp = flags;
        return ret;
    }
    if (!(flags & HASWIDTH) && op != '?')
        return fail("*+ operand could be empty");
    *flagp = (op != '+') ? (WORST | SPSTART) : (WORST | HASWIDTH);

    if (op == '*' && (flags & SIMPLE)) {
        reginsert(STAR, ret);
    } else if (op == '*') {
        reginsert(BRANCH, ret);
        regoptail(ret, regnode(BACK));
        regoptail(ret, ret);
        regtail(ret, regnode(BRANCH));
        regtail(ret, regnode(NOTHING));
    } else if (op == '+' && (flags & SIMPLE)) {
        reginsert(PLUS, ret);
    } else if (op == '+') {
        const Node next = regnode(BRANCH);
        regtail(ret, next);
        regtail(regnode(BACK), ret);
        regtail(next, regnode(BRANCH));
        regtail(ret, regnode(NOTHING));
    } else {  // '?'
        reginsert(BRANCH, ret);
        regtail(ret, regnode(BRANCH));
        const Node next = regnode(NOTHING);
        regtail(ret, next);
        regoptail(ret, next);
    }
    ++regparse_;
    if (ISMULT(peek()))
        return fail("Nested *?+");
    return ret;
}

CRegExp::Node CRegExp::regatom(int* flagp) {
    *flagp = WORST;
    Node ret = kNone;
    const char c = peek();
    if (c == '\0' || c == '|' || c == ')')
        return fail("Internal error: \\0|) unexpected");  // the callers stop at these
    ++regparse_;
    switch (c) {
    case '^':
        ret = regnode(BOL);
        break;
    case '$':
        ret = regnode(EOL);
        break;
    case '.':
        ret = regnode(ANY);
        *flagp |= HASWIDTH | SIMPLE;
        break;
    case '[': {
        if (peek() == '^') {
            ret = regnode(ANYBUT);
            ++regparse_;
        } else {
            ret = regnode(ANYOF);
        }
        if (peek() == ']' || peek() == '-') {
            regc(peek());
            ++regparse_;
        }
        while (peek() != '\0' && peek() != ']') {
            if (peek() == '-') {
                ++regparse_;
                if (peek() == ']' || peek() == '\0') {
                    regc('-');
                } else {
                    // The character before the '-' is already in the list.
                    int member = static_cast<unsigned char>(expression_[regparse_ - 2]) + 1;
                    const int last = static_cast<unsigned char>(peek());
                    if (member > last + 1)
                        return fail("Invalid [] range");
                    for (; member <= last; ++member)
                        regc(static_cast<char>(member));
                    ++regparse_;
                }
            } else {
                regc(peek());
                ++regparse_;
            }
        }
        regc('\0');
        if (peek() != ']')
            return fail("Unmatched []");
        ++regparse_;
        *flagp |= HASWIDTH | SIMPLE;
        break;
    }
    case '(': {
        int flags = 0;
        ret = reg(1, &flags);
        if (ret == kNone)
            return kNone;
        *flagp |= flags & (HASWIDTH | SPSTART);
        break;
    }
    case '?':
    case '+':
    case '*':
        return fail("?+* follows nothing");
    case '\\':
        if (peek() == '\0')
            return fail("trailing \\");
        ret = regnode(EXACTLY);
        regc(peek());
        ++regparse_;
        regc('\0');
        *flagp |= HASWIDTH | SIMPLE;
        break;
    default: {
        // A run of ordinary characters is one literal, but a quantifier after a run of two or
        // more belongs to its last character alone.
        --regparse_;
        const std::size_t stop = expression_.find_first_of(META, regparse_);
        std::size_t length = (stop == std::string_view::npos ? expression_.size() : stop) - regparse_;
        if (length == 0)
            return fail("Internal error: strcspn 0.");
        if (length > 1 && ISMULT(stop == std::string_view::npos ? '\0' : expression_[stop]))
            --length;
        *flagp |= HASWIDTH;
        if (length == 1)
            *flagp |= SIMPLE;
        ret = regnode(EXACTLY);
        for (; length > 0; --length) {
            regc(peek());
            ++regparse_;
        }
        regc('\0');
        break;
    }
    }
    return ret;
}

CRegExp::Node CRegExp::regnode(char op) {
    if (!emit_) {
        regsize_ += 3;
        return kDummy;
    }
    const Node ret = regcode_;
    if (static_cast<std::size_t>(ret) + 3 > program_.size()) {
        overflow_ = true;
        return kDummy;
    }
    program_[static_cast<std::size_t>(ret)] = static_cast<unsigned char>(op);
    program_[static_cast<std::size_t>(ret) + 1] = 0;
    program_[static_cast<std::size_t>(ret) + 2] = 0;
    regcode_ += 3;
    return ret;
}

void CRegExp::regc(char byte) {
    if (!emit_) {
        ++regsize_;
        return;
    }
    if (static_cast<std::size_t>(regcode_) >= program_.size()) {
        overflow_ = true;
        return;
    }
    program_[static_cast<std::size_t>(regcode_++)] = static_cast<unsigned char>(byte);
}

// Puts a node in front of the operand that was emitted last.
void CRegExp::reginsert(char op, Node operand) {
    if (!emit_) {
        regsize_ += 3;
        return;
    }
    if (operand < 0 || operand > regcode_ || static_cast<std::size_t>(regcode_) + 3 > program_.size()) {
        overflow_ = true;
        return;
    }
    const auto place = static_cast<std::size_t>(operand);
    std::memmove(&program_[place + 3], &program_[place], static_cast<std::size_t>(regcode_) - place);
    regcode_ += 3;
    program_[place] = static_cast<unsigned char>(op);
    program_[place + 1] = 0;
    program_[place + 2] = 0;
}

// Links the last node of the chain that starts at p to value.
void CRegExp::regtail(Node p, Node value) {
    if (!emit_ || p < 0 || value < 0)
        return;
    Node scan = p;
    for (Node next = regnext(scan); next != kNone; next = regnext(scan))
        scan = next;
    const int offset = OP(scan) == BACK ? scan - value : value - scan;
    if (offset < 0 || offset > 0xFFFF) {
        overflow_ = true;
        return;
    }
    program_[static_cast<std::size_t>(scan) + 1] = static_cast<unsigned char>((offset >> 8) & 0xFF);
    program_[static_cast<std::size_t>(scan) + 2] = static_cast<unsigned char>(offset & 0xFF);
}

// regtail on the operand of a BRANCH; nothing for other nodes.
void CRegExp::regoptail(Node p, Node value) {
    if (!emit_ || p < 0 || OP(p) != BRANCH)
        return;
    regtail(OPERAND(p), value);
}

CRegExp::Node CRegExp::regnext(Node p) const {
    if (p < 0 || static_cast<std::size_t>(p) + 3 > program_.size())
        return kNone;
    const auto at = static_cast<std::size_t>(p);
    const int offset = (program_[at + 1] << 8) | program_[at + 2];
    if (offset == 0)
        return kNone;
    const Node next = OP(p) == BACK ? p - offset : p + offset;
    if (next < 0 || static_cast<std::size_t>(next) >= program_.size())
        return kNone;
    return next;
}

// ---------------------------------------------------------------------------------------------
// Searching

void CRegExp::clearGroups() {
    std::fill(std::begin(startp_), std::end(startp_), -1);
    std::fill(std::begin(endp_), std::end(endp_), -1);
}

// The start of every search call: forgets the last match and renews the step budget.
void CRegExp::forgetMatch() {
    foundText_.reset();
    clearGroups();
    steps_ = 0;
    aborted_ = false;
}

void CRegExp::keepFoundText() {
    foundText_.emplace(searchText_ + startp_[0], static_cast<std::size_t>(endp_[0] - startp_[0]));
}

void CRegExp::report(const char* message) {
    if (errorBuffer_ != nullptr)
        std::strcpy(errorBuffer_, message);  // every message fits the 43 characters asked for
}

int CRegExp::RegFind(const char* text) {
    forgetMatch();
    if (text == nullptr)
        return -1;
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(INT_MAX))
        return -1;
    ownsSearchText_ = 0;
    return search(text, 0, static_cast<int>(length));
}

int CRegExp::RegFind(const char* text, int start, int end, int caseFold) {
    forgetMatch();
    if (!CreateTempString(text, start, end, caseFold))
        return -1;
    const int found = search(ownedSearchText_.c_str(), 0, static_cast<int>(ownedSearchText_.size()));
    return found < 0 ? -1 : found + start;
}

// Searches forward in ever shorter suffixes and prefixes of the range, halving the distance each
// time, and keeps the match that starts last.
int CRegExp::ReverseRegFind(const char* text, int start, int end, int caseFold) {
    forgetMatch();
    if (!CreateTempString(text, start, end, caseFold))
        return -1;
    const char* const searchText = ownedSearchText_.c_str();
    const int last = static_cast<int>(ownedSearchText_.size()) - 1;
    int from = (last + 1) / 2;
    int stop = last;
    int previousFrom = 0;
    int result = -1;
    int savedStart[NSUBEXP];
    int savedEnd[NSUBEXP];
    std::optional<std::string> savedFound;
    while (stop >= from && result < stop) {
        const int found = search(searchText, from, stop + 1);
        if (aborted_) {
            clearGroups();
            return -1;
        }
        if (found < 0) {
            if (result + 1 >= from || previousFrom < 0)
                break;
            stop = from - 1;
            if (result < 0) {
                from = previousFrom;
                previousFrom = -1;
            } else {
                from = std::max(Middle(previousFrom, stop), result + 1);
            }
        } else {
            result = found;
            std::copy(std::begin(startp_), std::end(startp_), savedStart);
            std::copy(std::begin(endp_), std::end(endp_), savedEnd);
            savedFound = foundText_;
            previousFrom = from;
            from = std::max(Middle(from, stop), result + 1);
        }
    }
    if (result < 0)
        return -1;
    std::copy(std::begin(savedStart), std::end(savedStart), startp_);
    std::copy(std::begin(savedEnd), std::end(savedEnd), endp_);
    foundText_ = std::move(savedFound);
    return result + start;
}

// Copies text[start..end], clipped to the text, into the owned search text; start becomes the
// clipped start. False when there is nothing to search.
bool CRegExp::CreateTempString(const char* text, int& start, int end, int caseFold) {
    if (text == nullptr || *text == '\0')
        return false;
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(INT_MAX))
        return false;
    const int lastIndex = static_cast<int>(length) - 1;
    if (start < 0)
        start = 0;
    if (end > lastIndex)
        end = lastIndex;
    if (end < start)
        return false;
    ownedSearchText_.assign(text + start, static_cast<std::size_t>(end - start + 1));
    if (caseFold)
        ToUpper(ownedSearchText_);
    ownsSearchText_ = TRUE;
    return true;
}

// Searches base[begin..end) (end is where the text counts as ended); returns the offset of the
// first match from base, or -1.
int CRegExp::search(const char* base, int begin, int end) {
    foundText_.reset();
    clearGroups();
    searchText_ = base;
    if (!compiled_ || program_.empty())
        return -1;

    const std::string_view text(base + begin, static_cast<std::size_t>(end - begin));
    if (regmust_ != kNone) {
        const std::string_view must(reinterpret_cast<const char*>(&program_[static_cast<std::size_t>(regmust_)]), regmlen_);
        if (text.find(must) == std::string_view::npos)
            return -1;
    }
    regbol_ = begin;
    regeol_ = end;

    int position = -1;
    if (reganch_) {
        if (regtry(begin))
            position = begin;
    } else if (regstart_ != '\0') {
        for (int s = begin; s < end && !aborted_; ++s) {
            if (base[s] == regstart_ && regtry(s)) {
                position = s;
                break;
            }
        }
    } else {
        for (int s = begin; s <= end && !aborted_; ++s) {
            if (regtry(s)) {
                position = s;
                break;
            }
        }
    }
    if (position < 0 || aborted_) {
        clearGroups();
        return -1;
    }
    keepFoundText();
    return position;
}

bool CRegExp::regtry(int position) {
    reginput_ = position;
    clearGroups();
    if (!regmatch(0))
        return false;
    startp_[0] = position;
    endp_[0] = reginput_;
    return true;
}

char CRegExp::charAt(int position) const {
    return position < regeol_ ? searchText_[position] : '\0';
}

std::string_view CRegExp::operandText(Node p) const {
    const auto at = static_cast<std::size_t>(OPERAND(p));
    if (p < 0 || at >= program_.size())
        return {};
    const auto* begin = reinterpret_cast<const char*>(program_.data()) + at;
    const void* zero = std::memchr(begin, '\0', program_.size() - at);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin) : program_.size() - at;
    return {begin, length};
}

bool CRegExp::inOperand(Node p, char c) const {
    return operandText(p).find(c) != std::string_view::npos;
}

// Runs the program from node start at reginput_. A path that reaches END is a match; then the
// group nodes passed on it record their positions, the latest first, so a repeated group keeps
// its last repetition. A path that fails returns to the newest alternative on the stack.
bool CRegExp::regmatch(Node start) {
    stack_.clear();
    Node scan = start;
    for (;;) {
        bool failed = false;
        if (scan == kNone) {
            report("Corrupted pointers");
            failed = true;
        }
        Node next = regnext(scan);
        const char op = failed ? kInvalidOp : OP(scan);
        if (failed) {
            // fall through to backtracking
        } else if (op == END) {
            for (auto frame = stack_.rbegin(); frame != stack_.rend(); ++frame) {
                if (frame->kind == Frame::Open && startp_[frame->group] < 0)
                    startp_[frame->group] = frame->save;
                else if (frame->kind == Frame::Close && endp_[frame->group] < 0)
                    endp_[frame->group] = frame->save;
            }
            stack_.clear();
            return true;
        } else if (++steps_, exhausted()) {
            return false;
        } else if (op > OPEN && op < OPEN + NSUBEXP) {
            stack_.push_back({Frame::Open, static_cast<std::uint8_t>(op - OPEN), 0, '\0', kNone, reginput_, 0});
        } else if (op > CLOSE && op < CLOSE + NSUBEXP) {
            stack_.push_back({Frame::Close, static_cast<std::uint8_t>(op - CLOSE), 0, '\0', kNone, reginput_, 0});
        } else {
            switch (op) {
            case BOL:
                failed = reginput_ != regbol_;
                break;
            case EOL:
                failed = reginput_ != regeol_;
                break;
            case ANY:
                failed = reginput_ >= regeol_;
                if (!failed)
                    ++reginput_;
                break;
            case EXACTLY: {
                const std::string_view operand = operandText(scan);
                failed = static_cast<std::size_t>(regeol_ - reginput_) < operand.size() ||
                         std::memcmp(searchText_ + reginput_, operand.data(), operand.size()) != 0;
                if (!failed)
                    reginput_ += static_cast<int>(operand.size());
                break;
            }
            case ANYOF:
            case ANYBUT:
                failed = reginput_ >= regeol_ || inOperand(scan, searchText_[reginput_]) != (op == ANYOF);
                if (!failed)
                    ++reginput_;
                break;
            case NOTHING:
            case BACK:
                break;
            case BRANCH:
                if (OP(next) == BRANCH)
                    stack_.push_back({Frame::Branch, 0, 0, '\0', scan, reginput_, 0});
                next = OPERAND(scan);
                break;
            case STAR:
            case PLUS: {
                // Try the most repetitions first; skip counts after which the exact text that
                // follows cannot start.
                const std::string_view following = OP(next) == EXACTLY ? operandText(next) : std::string_view();
                const char nextch = following.empty() ? '\0' : following.front();
                const int min = op == STAR ? 0 : 1;
                const int save = reginput_;
                int count = regrepeat(OPERAND(scan));
                while (count >= min && nextch != '\0' && charAt(save + count) != nextch)
                    --count;
                failed = count < min;
                if (!failed) {
                    stack_.push_back({Frame::Repeat, 0, static_cast<std::uint8_t>(min), nextch, next, save, count});
                    reginput_ = save + count;
                }
                break;
            }
            default:
                report("Regexp corruption.");
                failed = true;
                break;
            }
        }
        if (!failed) {
            scan = next;
            continue;
        }

        // Back to the newest open choice.
        for (;;) {
            if (stack_.empty())
                return false;
            ++steps_;
            if (exhausted())
                return false;
            Frame& frame = stack_.back();
            if (frame.kind == Frame::Branch) {
                reginput_ = frame.save;
                const Node alternative = regnext(frame.node);
                if (OP(alternative) == BRANCH) {
                    frame.node = alternative;
                    scan = OPERAND(alternative);
                    break;
                }
            } else if (frame.kind == Frame::Repeat) {
                int count = frame.count - 1;
                while (count >= frame.min && frame.nextch != '\0' && charAt(frame.save + count) != frame.nextch)
                    --count;
                if (count >= frame.min) {
                    frame.count = count;
                    reginput_ = frame.save + count;
                    scan = frame.node;
                    break;
                }
            }
            stack_.pop_back();
        }
    }
}

// True, with the message reported, once the search has used up its state or its steps.
bool CRegExp::exhausted() {
    if (stack_.size() < kMaxFrames && steps_ <= kMaxSteps)
        return false;
    report("Regexp too complex.");
    aborted_ = true;
    stack_.clear();
    return true;
}

// How many times the single-character node p matches from reginput_; moves reginput_ past them.
int CRegExp::regrepeat(Node p) {
    int scan = reginput_;
    const char op = OP(p);
    switch (op) {
    case ANY:
        scan = regeol_;
        break;
    case EXACTLY: {
        const std::string_view operand = operandText(p);
        while (!operand.empty() && scan < regeol_ && searchText_[scan] == operand[0])
            ++scan;
        break;
    }
    case ANYOF:
    case ANYBUT:
        while (scan < regeol_ && inOperand(p, searchText_[scan]) == (op == ANYOF))
            ++scan;
        break;
    default:
        report("Internal error: bad call of regrepeat.");
        break;
    }
    const int count = scan - reginput_;
    reginput_ = scan;
    steps_ += static_cast<std::uint64_t>(count);
    return count;
}

// ---------------------------------------------------------------------------------------------
// Results of the last match

int CRegExp::GetFindLen() const {
    if (startp_[0] < 0 || endp_[0] < 0)
        return 0;
    return endp_[0] - startp_[0];
}

void CRegExp::GetFindStartStop(const char*& start, const char*& stop) const {
    if (searchText_ == nullptr || startp_[0] < 0 || endp_[0] < 0) {
        start = nullptr;
        stop = nullptr;
        return;
    }
    start = searchText_ + startp_[0];
    stop = searchText_ + endp_[0];
}

// Groups are served from the copy of the match, so they stay valid whatever became of the
// searched text.
char* CRegExp::GetTaggedString(int group) const {
    if (group < 0 || group >= NSUBEXP || !foundText_)
        return nullptr;
    const int begin = startp_[group] - startp_[0];
    const int end = endp_[group] - startp_[0];
    if (startp_[group] < 0 || endp_[group] < 0 || begin < 0 || end <= begin || end > static_cast<int>(foundText_->size()))
        return nullptr;
    return NewCopy(std::string_view(*foundText_).substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

char* CRegExp::GetReplaceString(const char* pattern) const {
    if (pattern == nullptr || !foundText_)
        return nullptr;
    std::string replaced;
    for (const char* source = pattern; *source != '\0';) {
        char c = *source++;
        int group = -1;
        if (c == '&')
            group = 0;
        else if (c == '\\' && *source >= '0' && *source <= '9')
            group = *source++ - '0';
        if (group < 0) {
            if (c == '\\' && (*source == '\\' || *source == '&'))
                c = *source++;
            replaced += c;
            continue;
        }
        const int begin = startp_[group] - startp_[0];
        const int end = endp_[group] - startp_[0];
        if (startp_[group] >= 0 && endp_[group] >= 0 && begin >= 0 && end > begin && end <= static_cast<int>(foundText_->size()))
            replaced.append(*foundText_, static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
    }
    return NewCopy(replaced);
}
