/*
 * Builds filters as trees of const, shared nodes and answers questions about them. Trees come from
 * the factory functions, the operators or Parser, which turns format text into calls on those same
 * factories; after that a tree is only read. Evaluation, description and key collection are
 * recursive walks from node_, and evaluateComparison holds the meaning of a single comparison for
 * the in-memory walk. Since nodes are const, one subtree may sit in several predicates at once.
 */
#include "platform/objectstore/Predicate.h"

#include "platform/foundation/Fatal.h"
#include "platform/objectstore/Object.h"
#include "platform/objectstore/TextFolding.h"

namespace objectstore {

namespace {

using Node = Predicate::Node;
using NodePtr = std::shared_ptr<const Node>;

// Stops at the first child that settles the result. An AND without children is true and an OR
// without children is false; SqlQuery::compile emits 1 and 0 for the same cases, so the two must
// change together.
bool evaluateNode(const Node &n, const Object &o)
{
    switch (n.kind) {
    case Predicate::Kind::constant:
        return n.constant;
    case Predicate::Kind::comparison:
        return evaluateComparison(o.valueForKeyPath(n.keys), n.op, n.value, n.options);
    case Predicate::Kind::conjunction:
        for (const auto &c : n.children)
            if (!evaluateNode(*c, o))
                return false;
        return true;
    case Predicate::Kind::disjunction:
        for (const auto &c : n.children)
            if (evaluateNode(*c, o))
                return true;
        return false;
    case Predicate::Kind::negation:
        return !evaluateNode(*n.children.front(), o);
    }
    return false;
}

QString opText(Predicate::Operator op, int options)
{
    switch (op) {
    case Predicate::Operator::equal: return QStringLiteral("==");
    case Predicate::Operator::notEqual: return QStringLiteral("!=");
    case Predicate::Operator::less: return QStringLiteral("<");
    case Predicate::Operator::lessOrEqual: return QStringLiteral("<=");
    case Predicate::Operator::greater: return QStringLiteral(">");
    case Predicate::Operator::greaterOrEqual: return QStringLiteral(">=");
    case Predicate::Operator::contains: {
        QString flags;
        if (options & Predicate::caseInsensitive)
            flags += QLatin1Char('c');
        if (options & Predicate::diacriticInsensitive)
            flags += QLatin1Char('d');
        return flags.isEmpty() ? QStringLiteral("CONTAINS") : QStringLiteral("CONTAINS[%1]").arg(flags);
    }
    }
    return {};
}

QString describe(const Node &n)
{
    switch (n.kind) {
    case Predicate::Kind::constant:
        return n.constant ? QStringLiteral("TRUEPREDICATE") : QStringLiteral("FALSEPREDICATE");
    case Predicate::Kind::comparison: {
        QString v = n.value.kind() == Value::Kind::string ? QStringLiteral("\"%1\"").arg(n.value.toString())
                                                          : n.value.description();
        // All three texts go into one arg() call, which fills the places in a single pass, so a %1
        // inside the value stays as it is.
        return QStringLiteral("%1 %2 %3").arg(n.keyPath, opText(n.op, n.options), v);
    }
    case Predicate::Kind::conjunction:
    case Predicate::Kind::disjunction: {
        // A compound child gets parentheses, so the text shows the tree's grouping: an AND of (a
        // == 1 OR b == 2) and c == 3 prints as (a == 1 OR b == 2) AND c == 3.
        QStringList parts;
        for (const auto &c : n.children)
            parts << (c->kind == Predicate::Kind::comparison || c->kind == Predicate::Kind::constant
                          ? describe(*c)
                          : QStringLiteral("(%1)").arg(describe(*c)));
        return parts.join(n.kind == Predicate::Kind::conjunction ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    case Predicate::Kind::negation:
        return QStringLiteral("NOT (%1)").arg(describe(*n.children.front()));
    }
    return {};
}

// Lists paths in order of first appearance, left to right, each once. Nodes other than comparisons
// only pass the walk on to their children.
void collectKeys(const Node &n, QStringList &out)
{
    if (n.kind == Predicate::Kind::comparison && !out.contains(n.keyPath))
        out << n.keyPath;
    for (const auto &c : n.children)
        collectKeys(*c, out);
}

// A small recursive-descent parser of the format text.
class Parser {
public:
    Parser(const QString &text, const std::vector<Value> &args) : s_(text), args_(args) {}

    Predicate parse()
    {
        Predicate p = parseOr();
        skipSpace();
        // parseOr stops at the first thing it cannot continue with, so leftover text is an error
        // here: in "a == 1 b" the b is still unread.
        if (pos_ < s_.size())
            fail(QStringLiteral("unexpected text"));
        if (argIndex_ != args_.size())
            fail(QStringLiteral("%1 arguments given, %2 used").arg(args_.size()).arg(argIndex_));
        return p;
    }

private:
    [[noreturn]] void fail(const QString &why)
    {
        foundation::fatalError(QStringLiteral("Unable to parse the predicate \"%1\": %2 at %3").arg(s_, why).arg(pos_));
    }

    void skipSpace()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }

    // Skips spaces first, so pos_ may move even when the symbol is not there; on a match it stands
    // exactly at the symbol, which parseNot relies on. mid() shortens at the end of the text, so
    // no bounds check is needed.
    bool peekSymbol(const QString &sym)
    {
        skipSpace();
        return s_.mid(pos_, sym.size()) == sym;
    }

    bool takeSymbol(const QString &sym)
    {
        if (!peekSymbol(sym))
            return false;
        pos_ += sym.size();
        return true;
    }

    // A keyword as a whole word, any case.
    bool takeWord(const QString &word)
    {
        skipSpace();
        if (s_.mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The word must end here: ORDER does not count as OR, nor NOT_x as NOT.
        const qsizetype end = pos_ + word.size();
        if (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == QLatin1Char('_')))
            return false;
        pos_ = end;
        return true;
    }

    // OR binds loosest: a OR b AND c becomes OR(a, AND(b, c)). A chain of ORs becomes one node
    // with many children, and a single part is returned unwrapped, so a plain comparison gains no
    // extra level.
    Predicate parseOr()
    {
        std::vector<Predicate> parts{parseAnd()};
        while (takeWord(QStringLiteral("OR")) || takeSymbol(QStringLiteral("||")))
            parts.push_back(parseAnd());
        return parts.size() == 1 ? parts.front() : Predicate::orPredicate(parts);
    }

    Predicate parseAnd()
    {
        std::vector<Predicate> parts{parseNot()};
        while (takeWord(QStringLiteral("AND")) || takeSymbol(QStringLiteral("&&")))
            parts.push_back(parseNot());
        return parts.size() == 1 ? parts.front() : Predicate::andPredicate(parts);
    }

    // NOT binds tighter than AND and takes a whole comparison: NOT a == 1 AND b == 2 is (NOT a ==
    // 1) AND b == 2. The call to itself allows repeated negation.
    Predicate parseNot()
    {
        if (takeWord(QStringLiteral("NOT")))
            return Predicate::notPredicate(parseNot());
        // peekSymbol has skipped the spaces, so pos_ is at the ! and one step passes it. A != is
        // left alone, so that it is not taken for a negation.
        if (peekSymbol(QStringLiteral("!")) && !peekSymbol(QStringLiteral("!="))) {
            ++pos_;
            return Predicate::notPredicate(parseNot());
        }
        return parsePrimary();
    }

    Predicate parsePrimary()
    {
        if (takeSymbol(QStringLiteral("("))) {
            Predicate p = parseOr();
            if (!takeSymbol(QStringLiteral(")")))
                fail(QStringLiteral("missing )"));
            return p;
        }
        // Tested before the key path, which would otherwise swallow these words as attribute
        // names.
        if (takeWord(QStringLiteral("TRUEPREDICATE")))
            return Predicate::constant(true);
        if (takeWord(QStringLiteral("FALSEPREDICATE")))
            return Predicate::constant(false);
        const QString key = parseKeyPath();
        int options = 0;
        const Predicate::Operator op = parseOperator(options);
        const Value v = parseValue();
        return Predicate::comparison(key, op, v, options);
    }

    QString parseKeyPath()
    {
        skipSpace();
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_') || s_[pos_] == QLatin1Char('.')))
            ++pos_;
        if (pos_ == start)
            fail(QStringLiteral("a key path was expected"));
        return s_.mid(start, pos_ - start);
    }

    Predicate::Operator parseOperator(int &options)
    {
        using Op = Predicate::Operator;
        // Longer symbols come before their prefixes. Were < tried before <=, "n <= 3" would yield
        // less and leave "= 3" for parseValue, which would fail.
        if (takeSymbol(QStringLiteral("==")))
            return Op::equal;
        if (takeSymbol(QStringLiteral("!=")) || takeSymbol(QStringLiteral("<>")))
            return Op::notEqual;
        if (takeSymbol(QStringLiteral("<=")) || takeSymbol(QStringLiteral("=<")))
            return Op::lessOrEqual;
        if (takeSymbol(QStringLiteral(">=")) || takeSymbol(QStringLiteral("=>")))
            return Op::greaterOrEqual;
        if (takeSymbol(QStringLiteral("=")))
            return Op::equal;
        if (takeSymbol(QStringLiteral("<")))
            return Op::less;
        if (takeSymbol(QStringLiteral(">")))
            return Op::greater;
        if (takeWord(QStringLiteral("CONTAINS"))) {
            if (takeSymbol(QStringLiteral("["))) {
                while (pos_ < s_.size() && s_[pos_] != QLatin1Char(']')) {
                    const QChar c = s_[pos_++].toLower();
                    if (c == QLatin1Char('c'))
                        options |= Predicate::caseInsensitive;
                    else if (c == QLatin1Char('d'))
                        options |= Predicate::diacriticInsensitive;
                    else
                        fail(QStringLiteral("unknown option"));
                }
                if (!takeSymbol(QStringLiteral("]")))
                    fail(QStringLiteral("missing ]"));
            }
            return Op::contains;
        }
        fail(QStringLiteral("an operator was expected"));
    }

    Value parseValue()
    {
        if (takeSymbol(QStringLiteral("%@"))) {
            if (argIndex_ >= args_.size())
                fail(QStringLiteral("too few arguments"));
            return args_[argIndex_++];
        }
        if (takeWord(QStringLiteral("nil")) || takeWord(QStringLiteral("NULL")))
            return Value();
        if (takeWord(QStringLiteral("TRUE")) || takeWord(QStringLiteral("YES")))
            return Value(true);
        if (takeWord(QStringLiteral("FALSE")) || takeWord(QStringLiteral("NO")))
            return Value(false);
        skipSpace();
        if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('"') || s_[pos_] == QLatin1Char('\''))) {
            const QChar quote = s_[pos_++];
            QString text;
            while (pos_ < s_.size() && s_[pos_] != quote) {
                // A backslash makes the next character literal, whatever it is: \" gives a quote
                // and \n gives the letter n. The other kind of quote needs no escape.
                if (s_[pos_] == QLatin1Char('\\') && pos_ + 1 < s_.size())
                    ++pos_;
                text += s_[pos_++];
            }
            if (pos_ >= s_.size())
                fail(QStringLiteral("unterminated string"));
            ++pos_;
            return Value(text);
        }
        const qsizetype start = pos_;
        if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('-') || s_[pos_] == QLatin1Char('+')))
            ++pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit())
            ++pos_;
        bool ok = false;
        // Only whole numbers in the qint64 range pass. Missing digits or an overflow clear ok, and
        // 3.5 stops after the 3, leaving .5 for the callers to reject.
        const qint64 n = s_.mid(start, pos_ - start).toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("a value was expected"));
        return Value(n);
    }

    QString s_;
    const std::vector<Value> &args_;
    qsizetype pos_ = 0;
    std::size_t argIndex_ = 0;
};

}  // namespace

bool evaluateComparison(const Value &lhs, Predicate::Operator op, const Value &rhs, int options)
{
    using Op = Predicate::Operator;
    switch (op) {
    case Op::equal:
        return Value::compare(lhs, rhs) == 0;
    case Op::notEqual:
        return Value::compare(lhs, rhs) != 0;
    case Op::contains:
        // Text may be searched in a string or a uuid; any other left side, nil included, contains
        // nothing.
        if ((lhs.kind() != Value::Kind::string && lhs.kind() != Value::Kind::uuid) || rhs.kind() != Value::Kind::string)
            return false;
        return TextFolding::contains(lhs.toString(), rhs.toString(), options);
    default:
        break;
    }
    // compare() ranks nil below other values for sorting, so without this test nil < 5 would hold.
    // Equality has returned already and keeps nil as an ordinary value.
    if (lhs.isNil() || rhs.isNil())
        return false;
    const int c = Value::compare(lhs, rhs);
    switch (op) {
    case Op::less: return c < 0;
    case Op::lessOrEqual: return c <= 0;
    case Op::greater: return c > 0;
    case Op::greaterOrEqual: return c >= 0;
    default: return false;
    }
}

Predicate::Predicate() : node_(std::make_shared<Node>()) {}

Predicate Predicate::constant(bool value)
{
    auto n = std::make_shared<Node>();
    n->constant = value;
    return Predicate(n);
}

Predicate Predicate::comparison(const QString &keyPath, Operator op, const Value &value, int options)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::comparison;
    n->keyPath = keyPath;
    // Split once here, so evaluation and SqlQuery read the parts directly: list.name gives list
    // and name.
    n->keys = keyPath.split(QLatin1Char('.'));
    n->op = op;
    n->value = value;
    n->options = options;
    return Predicate(n);
}

// Opens one level only: a child that is itself an AND comes back whole, and an AND without parts
// gives an empty list. The parts share their nodes with this predicate.
std::vector<Predicate> Predicate::conjuncts() const
{
    if (node_->kind != Kind::conjunction)
        return {*this};
    std::vector<Predicate> out;
    for (const auto &c : node_->children)
        out.push_back(Predicate(c));
    return out;
}

namespace {
// Compares position by position, so a AND b differs from b AND a though both match the same
// objects. keys needs no test, as it is derived from keyPath.
bool sameNodes(const Predicate::Node &a, const Predicate::Node &b)
{
    if (a.kind != b.kind || a.constant != b.constant || a.keyPath != b.keyPath || a.op != b.op || a.options != b.options
        || a.value.kind() != b.value.kind() || !(a.value == b.value) || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!sameNodes(*a.children[i], *b.children[i]))
            return false;
    return true;
}
}  // namespace

bool Predicate::sameAs(const Predicate &other) const
{
    return sameNodes(*node_, *other.node_);
}

// Keeps each part as one child and does not merge nested ANDs. An empty list gives a predicate
// that matches everything.
Predicate Predicate::andPredicate(const std::vector<Predicate> &parts)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::conjunction;
    for (const auto &p : parts)
        n->children.push_back(p.node_);
    return Predicate(n);
}

Predicate Predicate::orPredicate(const std::vector<Predicate> &parts)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::disjunction;
    for (const auto &p : parts)
        n->children.push_back(p.node_);
    return Predicate(n);
}

// A negation has exactly one child; evaluateNode, describe and SqlQuery::compile read
// children.front() without a check.
Predicate Predicate::notPredicate(const Predicate &inner)
{
    auto n = std::make_shared<Node>();
    n->kind = Kind::negation;
    n->children.push_back(inner.node_);
    return Predicate(n);
}

Predicate Predicate::format(const QString &text, const std::vector<Value> &arguments)
{
    return Parser(text, arguments).parse();
}

bool Predicate::evaluate(const Object &object) const
{
    return evaluateNode(*node_, object);
}

QString Predicate::description() const
{
    return describe(*node_);
}

QStringList Predicate::keyPaths() const
{
    QStringList out;
    collectKeys(*node_, out);
    return out;
}

// Both operands are built, as an overloaded && does not short-circuit. Chaining nests pairs: a &&
// b && c is AND(AND(a, b), c), while format() gives one AND of three, so sameAs tells them apart
// and conjuncts() yields two parts against three.
Predicate operator&&(const Predicate &a, const Predicate &b)
{
    return Predicate::andPredicate({a, b});
}

Predicate operator||(const Predicate &a, const Predicate &b)
{
    return Predicate::orPredicate({a, b});
}

Predicate operator!(const Predicate &a)
{
    return Predicate::notPredicate(a);
}

}  // namespace objectstore
