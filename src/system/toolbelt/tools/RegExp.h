#pragma once
// Regular expressions in the classic backtracking style: | alternation, * + ? pieces, ( ) groups
// 1..9, . [list] [^list] ^ $ atoms, backslash quoting one character. Compiled once into a node
// program, then used for forward, ranged and backward searches with optional upper-case folding.
//
// Texts are zero-terminated; group positions refer to the text last searched (the caller's text
// for RegFind(text), the object's own copy of the range for the ranged and backward searches).
// A search call that would need more than about 64 MB of backtracking state or 2^24 matching
// steps is given up: it finds nothing and reports "Regexp too complex.".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CRegExp {
public:
    static constexpr int NSUBEXP = 10;  // the whole match and groups 1..9

    CRegExp();
    ~CRegExp();
    CRegExp(const CRegExp&) = delete;
    CRegExp& operator=(const CRegExp&) = delete;

    // TRUE on success. errorBuffer (may be null) must hold at least 43 characters; the object
    // keeps it and also reports matching trouble there later. With caseFold the expression is
    // upper-cased first, so searches must fold too (the ranged searches' flag).
    int RegComp(const char* expression, int caseFold, char* errorBuffer);

    // Offset of the first match from the text's start, or -1.
    int RegFind(const char* text);
    // Searches text[start..end] (inclusive, clipped to the text); offset from the text's start or -1.
    int RegFind(const char* text, int start, int end, int caseFold);
    // The match starting last within text[start..end], found by forward searches of halved parts
    // of the range (a match across a split point is not seen); offset from the text's start or -1.
    int ReverseRegFind(const char* text, int start, int end, int caseFold);

    int GetFindLen() const;
    void GetFindStartStop(const char*& start, const char*& stop) const;
    // New zero-terminated copy of group 0..9 of the last match, or null when the group is out of
    // range, took no part or matched nothing. Release with delete[].
    char* GetTaggedString(int group) const;
    // The pattern with & replaced by the match, \n by group n, \\ and \& by \ and &; null without
    // a pattern or a last match. Release with delete[].
    char* GetReplaceString(const char* pattern) const;

private:
    using Node = int;  // index into the program; the two values below are not positions
    static constexpr Node kNone = -1;
    static constexpr Node kDummy = -2;

    // compilation
    int compile();
    Node reg(int paren, int* flags);
    Node regbranch(int* flags);
    Node regpiece(int* flags);
    Node regatom(int* flags);
    Node regnode(char op);
    void regc(char byte);
    void reginsert(char op, Node operand);
    void regtail(Node p, Node value);
    void regoptail(Node p, Node value);
    Node fail(const char* message);
    char peek() const;

    // matching
    int search(const char* base, int begin, int end);
    bool regtry(int position);
    bool regmatch(Node start);
    int regrepeat(Node p);
    bool exhausted();
    Node regnext(Node p) const;
    // The opcode at p; 0xFF (no opcode) outside the program.
    char OP(Node p) const {
        return p >= 0 && static_cast<std::size_t>(p) < program_.size() ? static_cast<char>(program_[static_cast<std::size_t>(p)])
                                                                       : static_cast<char>(0xFF);
    }
    Node OPERAND(Node p) const { return p + 3; }
    std::string_view operandText(Node p) const;
    bool inOperand(Node p, char c) const;
    char charAt(int position) const;
    void report(const char* message);
    bool CreateTempString(const char* text, int& start, int end, int caseFold);
    void clearGroups();
    void forgetMatch();
    void keepFoundText();

    int emit_ = 0;
    int compiled_ = 0;
    std::optional<std::string> foundText_;
    const char* searchText_ = nullptr;  // base of the offsets below
    std::string ownedSearchText_;
    int ownsSearchText_ = 0;
    // Offsets into searchText_; -1 = not set.
    int startp_[NSUBEXP];
    int endp_[NSUBEXP];
    char regstart_ = '\0';
    char reganch_ = '\0';
    Node regmust_ = kNone;
    std::uint32_t regmlen_ = 0;
    std::vector<unsigned char> program_;

    // compilation state
    std::string_view expression_;  // the text being compiled, during RegComp only
    std::size_t regparse_ = 0;
    int regnpar_ = 0;
    Node regcode_ = 0;
    std::size_t regsize_ = 0;
    bool overflow_ = false;

    // matching state: positions in searchText_; the text ends at regeol_
    int reginput_ = 0;
    int regbol_ = 0;
    int regeol_ = 0;
    bool aborted_ = false;
    std::uint64_t steps_ = 0;
    // The matcher backtracks with this explicit stack instead of recursing, so a long text or a
    // deeply looping expression cannot exhaust the thread's stack.
    struct Frame {
        enum Kind : std::uint8_t { Open, Close, Branch, Repeat };
        Kind kind;
        std::uint8_t group;  // Open, Close
        std::uint8_t min;    // Repeat: fewest repetitions
        char nextch;         // Repeat: first character of the exact text that follows, or 0
        Node node;           // Branch: the alternative being tried; Repeat: the node after it
        int save;            // input position when the node was entered
        int count;           // Repeat: repetitions being tried
    };
    std::vector<Frame> stack_;
    char* errorBuffer_ = nullptr;
};
