#include <gtest/gtest.h>

#include "engine/storage/json_text.h"

using namespace bb;

TEST(JsonText, QuotesAndEscapesWhatJsonCannotHoldPlainly) {
    EXPECT_EQ(jsonQuoted(""), R"("")");
    EXPECT_EQ(jsonQuoted(R"(say "hi" \o/)"), R"("say \"hi\" \\o/")");
    EXPECT_EQ(jsonQuoted("a\nb\x01"), R"("a\u000ab\u0001")");
    EXPECT_EQ(jsonQuoted("点击开始"), "\"点击开始\"") << "UTF-8 passes through";
}
