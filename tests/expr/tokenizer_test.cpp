/*
 * Checks how a text is cut into tokens, by tokenize into a whole list and by TokenScan one token
 * at a time. A table fixes the text and kind of the tokens and the end markers that fill the rest
 * of the list. The scan is then held to the list, token by token and up to the first end marker,
 * so the table vouches for both.
 */
#include "expr/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "functions/engine_state.h"

namespace schnittpunkt {
namespace {

// Short names keep the table below readable.
constexpr TokenKind O = TokenKind::Other;
constexpr TokenKind Op = TokenKind::Operator;
constexpr TokenKind D = TokenKind::Digits;
constexpr TokenKind H = TokenKind::HexLiteral;
constexpr TokenKind I = TokenKind::Identifier;

struct TokenizerCase {
    std::string text;
    std::vector<std::pair<std::string, TokenKind>> tokens;

    friend std::ostream& operator<<(std::ostream& out, const TokenizerCase& c) {
        return out << '"' << c.text << '"';
    }
};

class Tokenize : public testing::TestWithParam<TokenizerCase> {
  protected:
    void SetUp() override { reset_engine(); }
};

TEST_P(Tokenize, CutsTheTextIntoTokensFollowedByEndMarkers) {
    const std::string text = GetParam().text;
    const TokenList list = tokenize(text);
    // The size depends on the length of the text alone: "1<=2" has 4 characters and so 9 slots, 3
    // for tokens and 6 for end markers.
    ASSERT_EQ(list.size(), 2 * text.size() + 1);
    std::vector<std::pair<std::string, TokenKind>> tokens;
    for (size_t i = 0; i < list.token_count(); ++i) {
        tokens.emplace_back(std::string(list[i].text), list[i].kind);
    }
    EXPECT_EQ(tokens, GetParam().tokens);
    for (size_t slot = list.token_count(); slot < list.size(); ++slot) {
        // Only the empty text marks the end, since the kind Other also belongs to real tokens such
        // as "(" and ".".
        EXPECT_TRUE(list[slot].text.empty());
        EXPECT_EQ(list[slot].kind, TokenKind::Other);
    }
}

// Two comparison signs join in either order, "=<" as well as "<=", but not across a blank. Digits
// after a letter stay in the name, as in x2e5, yet an e followed by a digit at the start of a word
// stands alone, so 2e5 gives three tokens. A closing parenthesis and a comma are operators while
// an opening parenthesis is not. A blank gives no token, but a tab does.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Tokenize,
    testing::Values(
        TokenizerCase{"1<=2", {{"1", D}, {"<=", Op}, {"2", D}}},
        TokenizerCase{"1< =2", {{"1", D}, {"<", Op}, {"=", Op}, {"2", D}}},
        TokenizerCase{"1=<2", {{"1", D}, {"=<", Op}, {"2", D}}},
        TokenizerCase{"1==2=>3><4",
                      {{"1", D}, {"==", Op}, {"2", D}, {"=>", Op}, {"3", D}, {"><", Op}, {"4", D}}},
        TokenizerCase{"<<<", {{"<<", Op}, {"<", Op}}},
        TokenizerCase{"2e5", {{"2", D}, {"e", I}, {"5", D}}},
        TokenizerCase{"2e+5", {{"2", D}, {"e", I}, {"+", Op}, {"5", D}}},
        TokenizerCase{"2e", {{"2", D}, {"e", I}}},
        TokenizerCase{"e2x", {{"e", I}, {"2", D}, {"x", I}}},
        TokenizerCase{"exp(1)", {{"exp", I}, {"(", O}, {"1", D}, {")", Op}}},
        TokenizerCase{"x2e5 ex2", {{"x2e5", I}, {"ex2", I}}},
        TokenizerCase{"1.5", {{"1", D}, {".", O}, {"5", D}}},
        TokenizerCase{".5", {{".", O}, {"5", D}}}, TokenizerCase{"$ff", {{"$ff", H}}},
        TokenizerCase{"$", {{"$", H}}}, TokenizerCase{"$fg", {{"$f", H}, {"g", I}}},
        TokenizerCase{"12ab", {{"12", D}, {"ab", I}}}, TokenizerCase{"_x", {{"_", O}, {"x", I}}},
        TokenizerCase{"-5", {{"-", Op}, {"5", D}}},
        TokenizerCase{"sin (x)", {{"sin", I}, {"(", O}, {"x", I}, {")", Op}}},
        TokenizerCase{"1\t2", {{"1", D}, {"\t", O}, {"2", D}}},
        TokenizerCase{"A\xC4\xE4", {{"A", O}, {"\xC4", O}, {"\xE4", O}}},
        TokenizerCase{"+-*/:^),",
                      {{"+", Op},
                       {"-", Op},
                       {"*", Op},
                       {"/", Op},
                       {":", Op},
                       {"^", Op},
                       {")", Op},
                       {",", Op}}},
        TokenizerCase{"1+2+3+4+5",
                      {{"1", D},
                       {"+", Op},
                       {"2", D},
                       {"+", Op},
                       {"3", D},
                       {"+", Op},
                       {"4", D},
                       {"+", Op},
                       {"5", D}}},
        TokenizerCase{"   ", {}}, TokenizerCase{"", {}}));

// Reading past the end is allowed and gives an empty text each time.
TEST(TokenScan, KeepsReturningTheEndOnceTheTextIsUsedUp) {
    TokenScan scan("ab 1");
    EXPECT_EQ(scan.next().text, "ab");
    EXPECT_EQ(scan.next().text, "1");
    EXPECT_EQ(scan.next().text, "");
    EXPECT_EQ(scan.next().text, "");
}

TEST(TokenScan, CutsAsTheListDoes) {
    for (const std::string_view text : {"2e5+sin(x)<=$ff", "a<=>b,c)(1. 5", "E2e+x^-3", ""}) {
        const TokenList list = tokenize(text);
        TokenScan scan(text);
        // The bound includes token_count itself, so the first end marker is compared too. That
        // slot exists even for the empty text, whose list is one marker.
        for (size_t i = 0; i <= list.token_count(); ++i) {
            const Token token = scan.next();
            EXPECT_EQ(token.text, list[i].text) << text;
            EXPECT_EQ(token.kind, list[i].kind) << text;
            // The table above leaves roles out; here they only have to agree between the two ways
            // of cutting.
            EXPECT_EQ(token.role, list[i].role) << text;
        }
    }
    EXPECT_EQ(tokenize("").size(), 1u);
}

}  // namespace
}  // namespace schnittpunkt
