#pragma once

#include "hostsim/language/AstNode.h"
#include "hostsim/language/Diagnostic.h"
#include "hostsim/language/Token.h"

namespace hostsim
{
/** Parses one method's text, "(params) { body }", into a tree.

    Operator levels, loosest first: "and"/"or" (one left-to-right level); comparisons; arithmetic
    and "&" (one left-to-right level, so 2 + 3 * 4 is 20); unary "-" and "not"; member access,
    indexing and calls. Unparenthesised mixes whose order is disputed are recorded as findings
    (the strict mode turns them into errors). */
class Parser
{
public:
    struct Identifier
    {
        juce::String spelling;
        int line;
    };

    struct Method
    {
        juce::StringArray params;
        AstPtr body;
        std::vector<Diagnostic> findings;
        std::vector<Identifier> identifiers; // every user-chosen name, for the spelling check
    };

    /** Throws ScriptError("line N: ...") on a syntax error. */
    static Method parseMethod (const juce::String& text, int firstLine);

private:
    explicit Parser (std::vector<Token> tokens);

    AstPtr parseBlock();
    AstPtr parseStatement();
    AstPtr parseIf();
    AstPtr parseFor();
    AstPtr parseSwitch();
    AstPtr parseExpression();
    AstPtr parseComparison();
    AstPtr parseArithmetic();
    AstPtr parseUnary();
    AstPtr parsePostfix();
    AstPtr parsePrimary();
    AstPtr parseMember (AstPtr object);
    void parseArguments (AstNode& into);
    juce::String expectIdentifier (const char* what);
    /** Adds a kid to a node, refusing a tree higher than maxHeight: a chain of operators or members
        builds one level per link, and running or freeing the tree recurses through every level. */
    void adopt (AstNode& parent, AstPtr kid);

    const Token& peek (size_t ahead = 0) const;
    Token take();
    bool accept (const char* symbol);
    void expect (const char* symbol);
    [[noreturn]] void fail (const juce::String& message) const;
    void note (int line, const char* rule, const juce::String& message);
    void recordName (const juce::String& spelling, int line);

    /** Counts one level of nesting (a block, a bracket of any kind, a sign or 'not') while it is
        parsed: the parser takes one of these on every path through which it calls itself, so
        hostile input cannot exhaust the stack, and a plug-in may nest each kind maxNesting deep. */
    struct Nesting
    {
        explicit Nesting (Parser& p);
        ~Nesting() { --parser.depth; }
        Parser& parser;
    };

    static constexpr int maxHeight = 1000;
    static constexpr int maxNesting = 200;

    std::vector<Token> tokens;
    size_t pos = 0;
    int depth = 0;
    Method out;
};
} // namespace hostsim
