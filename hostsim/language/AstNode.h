#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace hostsim
{
/** One node of a parsed method: expressions and statements share this shape. What `text` and
    `kids` hold depends on the kind (noted per kind). */
struct AstNode
{
    enum class Kind
    {
        // expressions
        number,             // number, text = as written
        text,               // text
        boolean,            // number 1/0
        null,
        name,               // text = identifier
        self,
        indirectName,       // kids[0] = expression giving the name
        member,             // kids[0] = object, text = member
        userProperty,       // kids[0] = object, text = property
        indirectMember,     // kids[0] = object, kids[1] = expression giving the member name
        index,              // kids[0] = object, kids[1] = key
        call,               // text = function, kids = arguments
        indirectCall,       // kids[0] = expression giving the name, rest = arguments
        memberCall,         // kids[0] = object, text = method, rest = arguments
        indirectMemberCall, // kids[0] = object, kids[1] = name expression, rest = arguments
        unary,              // text = "-" or "not", kids[0]
        binary,             // text = operator, kids[0], kids[1]
        // statements
        block,              // kids = statements
        assign,             // kids[0] = target, kids[1] = value
        expression,         // kids[0]
        ifElse,             // kids[0] = condition, kids[1] = then, kids[2] = else (optional)
        whileLoop,          // kids[0] = condition, kids[1] = body
        forTo,              // text = variable, kids[0] = from, kids[1] = to, kids[2] = body, kids[3] = step (optional)
        forEach,            // text = variable, typeWord, kids[0] = container, kids[1] = body
        switchCase,         // kids[0] = subject, rest = caseClause / defaultClause
        caseClause,         // kids[0] = value, kids[1] = body
        defaultClause,      // kids[0] = body
        returnValue         // kids[0] optional
    };

    AstNode (Kind k, int l) : kind (k), line (l) {}

    Kind kind;
    int line;
    juce::String text;
    juce::String typeWord;
    double number = 0;
    bool parenthesised = false;
    /** Levels from this node to its deepest leaf: running and freeing a tree recurse that deep. */
    int height = 1;
    std::vector<std::unique_ptr<AstNode>> kids;
};

using AstPtr = std::unique_ptr<AstNode>;
} // namespace hostsim
