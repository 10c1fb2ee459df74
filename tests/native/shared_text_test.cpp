#include "framework/system/shared_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A worker replaces the text between a short and a long one, which moves it in memory; the page's
// thread reads meanwhile and must only ever see one of them whole.
TEST(SharedTextTest, AReaderSeesOnlyWholeTexts) {
    const std::string shortText(7, 'a');
    const std::string longText(5000, 'b');
    SharedText text;
    text.Set(shortText);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) text.Set(i % 2 ? longText : shortText);
        done = true;
    });
    int torn = 0;
    int reads = 0;
    while (!done || reads == 0) {
        const std::string seen = text.Get();
        torn += seen != shortText && seen != longText;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

}  // namespace
