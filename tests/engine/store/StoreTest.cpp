// What a Store does in memory: types, defaults, refused values, the report, the default path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <tuple>

#include "engine/store/Store.h"

namespace Engine {
namespace {

using Row = std::tuple<std::string, bool, int, float>;

// Turns the entries into tuples that gtest can compare and print as one list. The number field
// that an entry's type does not use is expected to be zero.
std::vector<Row> Rows(const Store& store) {
    std::vector<Row> rows;
    for (const Store::Entry& entry : store.Entries()) {
        rows.emplace_back(entry.key, entry.isFloat, entry.intValue, entry.floatValue);
    }
    return rows;
}

class StoreTest : public ::testing::Test {
protected:
    std::ostringstream diagnostics;
    // SQLite keeps a ":memory:" database in memory, so each test starts empty and leaves no file.
    // Members are destroyed in reverse order, so diagnostics has to stay declared above the store
    // that is given it.
    std::unique_ptr<Store> store = Store::Open(":memory:", diagnostics);
};

TEST_F(StoreTest, AKeyOfTheOtherTypeIsReadWhenItConvertsExactlyElseSaysSoOnce) {
    store->SetInt("Level", 3);
    store->SetFloat("Cash", 2.5f);
    store->SetFloat("Whole", 42.0f);
    store->SetInt("Huge", 16777217);  // 2^24 + 1: no float holds it
    EXPECT_EQ(store->GetInt("Level", -1), 3);
    EXPECT_EQ(store->GetFloat("Level", -1.0f), 3.0f) << "an int read as a float";
    EXPECT_EQ(store->GetFloat("Cash", -1.0f), 2.5f);
    EXPECT_EQ(store->GetInt("Whole", -1), 42) << "a whole float read as an int";
    EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
    // Asked twice on purpose: both reads give the default, but the exact text below allows only
    // one line for Cash.
    EXPECT_EQ(store->GetInt("Cash", -1), -1);
    EXPECT_EQ(store->GetInt("Cash", -1), -1);
    EXPECT_EQ(store->GetFloat("Huge", -1.0f), -1.0f);
    EXPECT_EQ(diagnostics.str(),
              "Store: :memory:: key \"Cash\" holds the float 2.5, not an int; it reads its default\n"
              "Store: :memory:: key \"Huge\" holds the int 16777217, which no float holds exactly; it reads its "
              "default\n");
    EXPECT_TRUE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetInt("Missing", 7), 7);

    // A set of the other type replaces the value and its type.
    store->SetFloat("Level", 0.5f);
    EXPECT_EQ(store->GetFloat("Level", 9.0f), 0.5f);
}

TEST_F(StoreTest, DeleteAllEmptiesTheStoreAtOnce) {
    store->SetInt("Level", 3);
    store->Commit();
    // Level is committed and Cash is still pending, so DeleteAll has to clear both kinds. The
    // Level set afterwards must survive the next commit.
    store->SetFloat("Cash", 2.5f);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Cash"));
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("Level", 1);
    store->Commit();
    EXPECT_EQ(Rows(*store), (std::vector<Row>{{"Level", false, 1, 0.0f}}));
}

TEST_F(StoreTest, TheChangeCountRisesWithEveryChangeAndOnlyThen) {
    std::uint64_t seen = store->ChangeCount();
    // Compares with the count last seen and then moves that mark, so each call covers only what
    // happened since the call before. It asks whether the count differs, not by how much.
    auto changed = [&] {
        const bool rose = store->ChangeCount() != seen;
        seen = store->ChangeCount();
        return rose;
    };
    store->SetInt("Level", 3);
    EXPECT_TRUE(changed()) << "a new key";
    store->SetInt("Level", 3);
    store->SetFloat("Cash", std::nanf(""));
    store->Commit();
    store->GetInt("Level", 0);
    EXPECT_FALSE(changed()) << "the same value, a refused one, a commit and a read";
    // The number stays 3, but the type goes from int to float, and that alone has to count as a
    // change.
    store->SetFloat("Level", 3.0f);
    EXPECT_TRUE(changed()) << "the same number as the other type";
    store->DeleteAll();
    EXPECT_TRUE(changed());
}

TEST_F(StoreTest, NanIsRefusedAndKeepsThePreviousValue) {
    store->SetFloat("Cash", 1.5f);
    store->SetFloat("Cash", std::nanf(""));
    EXPECT_EQ(store->GetFloat("Cash", 0.0f), 1.5f);
    const std::string said = diagnostics.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"Cash\""), std::string::npos) << said;
}

TEST_F(StoreTest, EntriesListEveryKeySortedWithItsType) {
    // Keys are set out of order and "c" twice, so the list has to be sorted by key and hold one
    // entry for "c" with its last value, 5.
    store->SetFloat("b", 0.25f);
    store->SetInt("c", -4);
    store->SetInt("a", 10);
    store->SetInt("c", 5);
    EXPECT_EQ(Rows(*store),
              (std::vector<Row>{{"a", false, 10, 0.0f}, {"b", true, 0, 0.25f}, {"c", false, 5, 0.0f}}));
}

// Sets an environment variable (or unsets it, for nullopt) for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied into a string before the variable changes, because setenv or
        // unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = getenv(name)) _old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that did not exist before is removed again and not left empty, since code may
        // tell the two apart.
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(StoreDefaultPathTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts. An unset, empty or relative one falls back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data", "/data/railhold/save.db"},
        {std::nullopt, "/home/ann/.local/share/railhold/save.db"},
        {"", "/home/ann/.local/share/railhold/save.db"},
        {"relative/data", "/home/ann/.local/share/railhold/save.db"},
    };
    ScopedEnvironment home("HOME", "/home/ann");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.dataHome.value_or("(unset)"));
        // Lives for one round, so the variable is restored before the next case sets its own
        // value, while HOME stays fixed for the whole loop.
        ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        EXPECT_EQ(Store::DefaultPath(), test.expected);
    }
}

}  // namespace
}  // namespace Engine
