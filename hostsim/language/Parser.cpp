/*
 * A method's text becomes a syntax tree by recursive descent over the tokens from Lexer.
 * parseMethod() reads the parameters and the body and returns them with the names met and the
 * findings. Expressions pass down through one method per binding level: and/or, comparison,
 * arithmetic, sign and 'not', postfix, primary. Nesting bounds the parser's own recursion, adopt()
 * the height of the tree. fail() throws and ends the parse, while note() records a finding and
 * lets it go on.
 */
#include "hostsim/language/Parser.h"

#include "hostsim/language/Lexer.h"
#include "hostsim/language/ScriptError.h"

namespace hostsim
{
namespace
{
template <size_t N>
bool isOneOf (const juce::String& s, const char* const (&list)[N])
{
    return std::any_of (std::begin (list), std::end (list), [&s] (const char* w) { return s == w; });
}

// The comparison is exact, so callers must lower the word first; that way "If" is reserved as well
// as "if".
bool isReservedWord (const juce::String& lowerCase)
{
    static constexpr const char* words[] = { "if", "else", "while", "for", "each", "in", "to", "step", "switch", "case",
                                             "default", "return", "and", "or", "not", "true", "false", "null", "self" };
    return isOneOf (lowerCase, words);
}

bool isArithmeticSymbol (const Token& t)
{
    static constexpr const char* symbols[] = { "+", "-", "*", "/", "%", "&" };
    return t.kind == Token::Kind::symbol && isOneOf (t.text, symbols);
}

bool isComparisonSymbol (const Token& t)
{
    static constexpr const char* symbols[] = { "=", "!=", "<", ">", "<=", ">=" };
    return t.kind == Token::Kind::symbol && isOneOf (t.text, symbols);
}

AstPtr node (AstNode::Kind kind, int line) { return std::make_unique<AstNode> (kind, line); }
} // namespace

Parser::Parser (std::vector<Token> t) : tokens (std::move (t)) {}

Parser::Nesting::Nesting (Parser& p) : parser (p)
{
    // Counts one level of recursion. When the limit is passed the count is taken back by hand,
    // because the destructor of an object whose constructor throws does not run.
    if (++parser.depth > maxNesting)
    {
        --parser.depth;
        parser.fail ("blocks, brackets, signs and 'not' nested more than " + juce::String (maxNesting) + " deep");
    }
}

Parser::Method Parser::parseMethod (const juce::String& text, int firstLine)
{
    Parser p (Lexer::tokenise (text, firstLine));
    p.expect ("(");
    if (! p.peek().is (")"))
    {
        do
        {
            auto name = p.expectIdentifier ("a parameter name");
            p.recordName (name, p.peek().line);
            p.out.params.add (name);
        } while (p.accept (","));
    }
    p.expect (")");
    // parseBlock() counts itself, which brings the body to 0 and leaves the full maxNesting for
    // what stands inside it.
    p.depth = -1; // the method's own braces are no nesting
    p.out.body = p.parseBlock();
    // The host loads a method with stray closing braces before its closing quote.
    while (p.peek().is ("}"))
        p.note (p.take().line, "trailing-brace", "a '}' after the method's closing '}'");
    if (p.peek().kind != Token::Kind::end)
        p.fail ("text after the method's closing '}'");
    return std::move (p.out);
}

// A position past the end gives the last token, the end mark, so looking ahead needs no bounds
// test. The list must not be empty, which Lexer ensures.
const Token& Parser::peek (size_t ahead) const { return tokens[std::min (pos + ahead, tokens.size() - 1)]; }

// Returns a copy and stays on the end mark once it is reached.
Token Parser::take()
{
    auto t = peek();
    if (pos < tokens.size() - 1)
        ++pos;
    return t;
}

bool Parser::accept (const char* symbol)
{
    if (! peek().is (symbol))
        return false;
    take();
    return true;
}

void Parser::expect (const char* symbol)
{
    if (! accept (symbol))
        fail ("expected '" + juce::String (symbol) + "'");
}

// Reports the token at the current position, so callers test a token before taking it, or step
// back first.
void Parser::fail (const juce::String& message) const
{
    auto& t = peek();
    auto found = t.kind == Token::Kind::end ? juce::String ("the end of the method")
               : t.kind == Token::Kind::text ? juce::String ("a string") : "'" + t.text + "'";
    throw ScriptError ("line " + juce::String (t.line) + ": " + message + ", found " + found);
}

void Parser::note (int line, const char* rule, const juce::String& message) { out.findings.push_back ({ line, rule, message }); }

void Parser::recordName (const juce::String& spelling, int line) { out.identifiers.push_back ({ spelling, line }); }

juce::String Parser::expectIdentifier (const char* what)
{
    if (peek().kind != Token::Kind::identifier || isReservedWord (peek().text.toLowerCase()))
        fail ("expected " + juce::String (what));
    return take().text;
}

// Adds the next child, so the order of calls fixes what each position means. The height limit
// catches what Nesting cannot: a + b + c is built by a loop, without recursion, yet each operator
// puts the tree so far one level deeper, and destroying the tree through its owning pointers
// recurses that deep.
void Parser::adopt (AstNode& parent, AstPtr kid)
{
    parent.height = std::max (parent.height, kid->height + 1);
    parent.kids.push_back (std::move (kid));
    if (parent.height > maxHeight)
        throw ScriptError ("line " + juce::String (parent.line) + ": an expression or statement more than " + juce::String (maxHeight)
                           + " levels deep (each operator, member or index of a chain is one); split it into several statements");
}

AstPtr Parser::parseBlock()
{
    Nesting nesting (*this);
    auto block = node (AstNode::Kind::block, peek().line);
    expect ("{");
    while (! peek().is ("}"))
    {
        // Without this test a missing brace would reach parseStatement() and be reported as a
        // missing value.
        if (peek().kind == Token::Kind::end)
            fail ("expected '}'");
        if (accept (";"))
            continue;
        adopt (*block, parseStatement());
    }
    take();
    return block;
}

AstPtr Parser::parseStatement()
{
    auto& t = peek();
    const int line = t.line;
    if (t.isWord ("if"))
        return parseIf();
    if (t.isWord ("while"))
    {
        take();
        auto loop = node (AstNode::Kind::whileLoop, line);
        adopt (*loop, parseExpression());
        adopt (*loop, parseBlock());
        return loop;
    }
    if (t.isWord ("for"))
        return parseFor();
    if (t.isWord ("switch"))
        return parseSwitch();
    if (t.isWord ("return"))
    {
        take();
        auto ret = node (AstNode::Kind::returnValue, line);
        if (! peek().is (";"))
            adopt (*ret, parseExpression());
        expect (";");
        return ret;
    }
    // Reading just a postfix expression leaves the '=' for the assignment; parseExpression() would
    // take it as a comparison. So a = b = c assigns to a the result of comparing b with c, and a +
    // 1; fails at the '+'.
    auto target = parsePostfix();
    if (accept ("="))
    {
        using K = AstNode::Kind;
        // A call or a literal is no target. The error is thrown directly because fail() would
        // report the token after the '='.
        const auto k = target->kind;
        if (k != K::name && k != K::indirectName && k != K::member && k != K::userProperty && k != K::indirectMember
            && k != K::index)
            throw ScriptError ("line " + juce::String (line) + ": this cannot be assigned to");
        auto assign = node (K::assign, line);
        adopt (*assign, std::move (target));
        adopt (*assign, parseExpression());
        expect (";");
        return assign;
    }
    auto stmt = node (AstNode::Kind::expression, line);
    adopt (*stmt, std::move (target));
    expect (";");
    return stmt;
}

AstPtr Parser::parseIf()
{
    auto stmt = node (AstNode::Kind::ifElse, take().line);
    adopt (*stmt, parseExpression());
    adopt (*stmt, parseBlock());
    if (peek().isWord ("else"))
    {
        const int elseLine = take().line;
        if (peek().isWord ("if"))
        {
            // Each 'else if' recurses while the earlier ones are still open, so a chain counts one
            // level per link.
            Nesting nesting (*this); // the block it stands for
            note (elseLine, "else-if", "'else if' without braces; write 'else { if ... }'");
            // Wrapped so that the third child is a block whichever way the else was written.
            auto wrapper = node (AstNode::Kind::block, elseLine);
            adopt (*wrapper, parseIf());
            adopt (*stmt, std::move (wrapper));
        }
        else
            adopt (*stmt, parseBlock());
    }
    return stmt;
}

AstPtr Parser::parseFor()
{
    const int line = take().line;
    if (peek().isWord ("each"))
    {
        take();
        auto loop = node (AstNode::Kind::forEach, line);
        auto first = expectIdentifier ("a loop variable");
        // In "for each Point p in list" the first word turns out to be a type, since 'in' does not
        // follow it, and p becomes the variable. In "for each p in list" typeWord stays unset.
        if (! peek().isWord ("in"))
        {
            loop->typeWord = first;
            first = expectIdentifier ("a loop variable");
        }
        recordName (first, line);
        loop->text = first;
        if (! peek().isWord ("in"))
            fail ("expected 'in'");
        take();
        adopt (*loop, parseExpression());
        adopt (*loop, parseBlock());
        return loop;
    }
    auto loop = node (AstNode::Kind::forTo, line);
    loop->text = expectIdentifier ("a loop variable");
    recordName (loop->text, line);
    expect ("=");
    adopt (*loop, parseExpression());
    if (! peek().isWord ("to"))
        fail ("expected 'to'");
    take();
    adopt (*loop, parseExpression());
    // Read before the body but adopted after it, so start, end and body are children 0, 1 and 2
    // with or without a step.
    AstPtr step;
    if (peek().isWord ("step"))
    {
        take();
        step = parseExpression();
    }
    adopt (*loop, parseBlock());
    if (step != nullptr)
        adopt (*loop, std::move (step));
    return loop;
}

// Child 0 is the value switched on; the clauses follow in written order, the default anywhere
// among them. A case clause holds its value and a block, a default clause just a block.
AstPtr Parser::parseSwitch()
{
    auto stmt = node (AstNode::Kind::switchCase, take().line);
    adopt (*stmt, parseExpression());
    expect ("{");
    while (! accept ("}"))
    {
        const int line = peek().line;
        if (peek().isWord ("case"))
        {
            take();
            auto clause = node (AstNode::Kind::caseClause, line);
            adopt (*clause, parseExpression());
            adopt (*clause, parseBlock());
            adopt (*stmt, std::move (clause));
        }
        else if (peek().isWord ("default"))
        {
            take();
            auto clause = node (AstNode::Kind::defaultClause, line);
            adopt (*clause, parseBlock());
            adopt (*stmt, std::move (clause));
        }
        else
            fail ("expected 'case', 'default' or '}'");
    }
    return stmt;
}

// 'and' and 'or' share one level and group from the left: a or b and c becomes (a or b) and c,
// with a finding. A part in parentheses is read by its own call with its own flags, so it does not
// count as mixing.
AstPtr Parser::parseExpression()
{
    auto left = parseComparison();
    bool sawAnd = false, sawOr = false;
    while (peek().isWord ("and") || peek().isWord ("or"))
    {
        auto op = take();
        const bool isAnd = op.text.equalsIgnoreCase ("and");
        sawAnd = sawAnd || isAnd;
        sawOr = sawOr || ! isAnd;
        if (sawAnd && sawOr)
            note (op.line, "and-or", "'and' and 'or' mixed without parentheses; their order is not verified");
        auto bin = node (AstNode::Kind::binary, op.line);
        bin->text = op.text.toLowerCase();
        adopt (*bin, std::move (left));
        adopt (*bin, parseComparison());
        left = std::move (bin);
    }
    return left;
}

// Operands are whole arithmetic expressions, so a + 1 < b compares the sum. A chain groups from
// the left: a < b < c compares the result of a < b with c.
AstPtr Parser::parseComparison()
{
    auto left = parseArithmetic();
    while (isComparisonSymbol (peek()))
    {
        auto op = take();
        auto bin = node (AstNode::Kind::binary, op.line);
        bin->text = op.text;
        adopt (*bin, std::move (left));
        adopt (*bin, parseArithmetic());
        left = std::move (bin);
    }
    return left;
}

// The operators share one level and group from the left: 2 + 3 * 4 becomes (2 + 3) * 4, which is
// 20 and not 14. Giving '*' a level of its own would change what such methods compute.
AstPtr Parser::parseArithmetic()
{
    auto left = parseUnary();
    // Kept for the whole chain, not just for neighbours: in a + b - c * d the finding comes at the
    // '*'. A chain gives at most one.
    bool additive = false, multiplicative = false, concatenation = false, reported = false;
    while (isArithmeticSymbol (peek()))
    {
        auto op = take();
        additive = additive || op.text == "+" || op.text == "-";
        multiplicative = multiplicative || op.text == "*" || op.text == "/" || op.text == "%";
        concatenation = concatenation || op.text == "&";
        if (! reported && additive && multiplicative)
        {
            note (op.line, "mixed-arithmetic", "'+'/'-' mixed with '*'/'/'/'%' without parentheses; the host reads them left to right");
            reported = true;
        }
        if (! reported && concatenation && (additive || multiplicative))
        {
            note (op.line, "concat-arithmetic", "'&' mixed with arithmetic without parentheses; their order is not verified");
            reported = true;
        }
        auto bin = node (AstNode::Kind::binary, op.line);
        bin->text = op.text;
        adopt (*bin, std::move (left));
        adopt (*bin, parseUnary());
        left = std::move (bin);
    }
    return left;
}

// A sign or 'not' takes just the next operand: -a + b is (-a) + b, while -a.b negates the member,
// since postfix binds tighter. The operand is read by this same method, so signs can follow one
// another, each counting as a nesting level.
AstPtr Parser::parseUnary()
{
    const int line = peek().line;
    if (accept ("-"))
    {
        Nesting nesting (*this);
        auto neg = node (AstNode::Kind::unary, line);
        neg->text = "-";
        adopt (*neg, parseUnary());
        return neg;
    }
    if (peek().isWord ("not"))
    {
        Nesting nesting (*this);
        take();
        auto neg = node (AstNode::Kind::unary, line);
        neg->text = "not";
        adopt (*neg, parseUnary());
        // At this point not a = b is bound to become (not a) = b. A following 'and' or 'or' is not
        // reported.
        if (isComparisonSymbol (peek()) || isArithmeticSymbol (peek()))
            note (peek().line, "not-operand", "'not' followed by an operator without parentheses; write not(...)");
        return neg;
    }
    return parsePostfix();
}

// Appends the arguments behind the children `into` already has, so the caller must adopt the
// object or the name first.
void Parser::parseArguments (AstNode& into)
{
    Nesting nesting (*this);
    expect ("(");
    if (accept (")"))
        return;
    do
        adopt (into, parseExpression());
    while (accept (","));
    expect (")");
}

AstPtr Parser::parsePrimary()
{
    auto t = take();
    using K = AstNode::Kind;
    switch (t.kind)
    {
        case Token::Kind::number:
        {
            auto n = node (K::number, t.line);
            n->number = t.number;
            n->text = t.text;
            return n;
        }
        case Token::Kind::text:
        {
            if (t.escapedDoubleQuote)
                note (t.line, "double-quote", "a double quote inside a method; write Chr(34)");
            auto n = node (K::text, t.line);
            n->text = t.text;
            return n;
        }
        case Token::Kind::identifier:
        {
            const auto lower = t.text.toLowerCase();
            if (lower == "true" || lower == "false")
            {
                auto n = node (K::boolean, t.line);
                n->number = lower == "true" ? 1 : 0;
                return n;
            }
            if (lower == "null")
                return node (K::null, t.line);
            if (lower == "self")
                return node (K::self, t.line);
            // Where a value stands, "default" is the host's break-type constant, not the switch word.
            if (isReservedWord (lower) && lower != "default")
            {
                // take() has moved past the word; stepping back makes fail() report it, as in
                // "expected a value, found 'while'".
                --pos;
                fail ("expected a value");
            }
            recordName (t.text, t.line);
            if (peek().is ("("))
            {
                auto call = node (K::call, t.line);
                call->text = t.text;
                parseArguments (*call);
                return call;
            }
            auto n = node (K::name, t.line);
            n->text = t.text;
            return n;
        }
        case Token::Kind::symbol:
            if (t.text == "(")
            {
                // Parentheses leave no node of their own, so the height limit does not see them;
                // ((((x)))) is bounded by Nesting alone.
                Nesting nesting (*this);
                auto inner = parseExpression();
                expect (")");
                // Lets parsePostfix() tell (1.2).x, which it accepts, from 1.2.x, which it
                // refuses.
                inner->parenthesised = true;
                return inner;
            }
            if (t.text == "@")
            {
                // '@' takes a single name, kept as the first child: @a.b is the member b of the
                // indirect name @a, because parsePostfix() adds the .b afterwards.
                auto nameNode = node (K::name, peek().line);
                nameNode->text = expectIdentifier ("a name after '@'");
                recordName (nameNode->text, t.line);
                if (peek().is ("("))
                {
                    auto call = node (K::indirectCall, t.line);
                    adopt (*call, std::move (nameNode));
                    parseArguments (*call);
                    return call;
                }
                auto n = node (K::indirectName, t.line);
                adopt (*n, std::move (nameNode));
                return n;
            }
            break;
        case Token::Kind::end:
            break;
    }
    --pos;
    fail ("expected a value");
}

AstPtr Parser::parsePostfix()
{
    auto expr = parsePrimary();
    // Each round wraps what was read so far, so in a.b[1].c the member c is the outermost node and
    // a the innermost.
    for (;;)
    {
        const int line = peek().line;
        // Tested before the '.' is taken, so that the error reports it. 1.2.x gets here because
        // Lexer ends the number at the second point.
        if (peek().is (".") && expr->kind == AstNode::Kind::number && ! expr->parenthesised)
            fail ("a number has no members; it takes one decimal point");
        if (accept ("."))
            expr = parseMember (std::move (expr));
        else if (accept ("["))
        {
            Nesting nesting (*this);
            auto idx = node (AstNode::Kind::index, line);
            adopt (*idx, std::move (expr));
            adopt (*idx, parseExpression());
            expect ("]");
            expr = std::move (idx);
        }
        else
            return expr;
    }
}

// Expects the '.' to be taken already. The object is adopted first, then the name after '@' if
// there is one, then the arguments.
AstPtr Parser::parseMember (AstPtr object)
{
    using K = AstNode::Kind;
    const int line = peek().line;
    if (accept ("@"))
    {
        auto nameNode = node (K::name, peek().line);
        nameNode->text = expectIdentifier ("a name after '@'");
        recordName (nameNode->text, line);
        const bool isCall = peek().is ("(");
        auto n = node (isCall ? K::indirectMemberCall : K::indirectMember, line);
        adopt (*n, std::move (object));
        adopt (*n, std::move (nameNode));
        if (isCall)
            parseArguments (*n);
        return n;
    }
    // Just the token's kind is tested, so a reserved word can name a member, as in a.default;
    // after '@' or '_property:' it is refused.
    if (peek().kind != Token::Kind::identifier)
        fail ("expected a member name after '.'");
    auto name = take().text;
    if (name.equalsIgnoreCase ("_property") && accept (":"))
    {
        auto n = node (K::userProperty, line);
        n->text = expectIdentifier ("a property name after '_property:'");
        recordName (n->text, line);
        adopt (*n, std::move (object));
        return n;
    }
    recordName (name, line);
    const bool isCall = peek().is ("(");
    auto n = node (isCall ? K::memberCall : K::member, line);
    n->text = name;
    adopt (*n, std::move (object));
    if (isCall)
        parseArguments (*n);
    return n;
}
} // namespace hostsim
