// What a Store keeps in its file: values across launches and kills, the table other tools use,
// recovery from a corrupt file, and the errors of an unwritable location.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <tuple>

#include "engine/store/Store.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

using Row = std::tuple<std::string, bool, int, float>;

// Flattens the entries to tuples, so that gtest can compare and print a store's whole content in
// one expectation. The number field an entry's type does not use is expected to be zero: an int 3
// under "Level" must come out as {"Level", false, 3, 0.0f}.
std::vector<Row> Rows(const Store& store) {
    std::vector<Row> rows;
    for (const Store::Entry& entry : store.Entries()) {
        rows.emplace_back(entry.key, entry.isFloat, entry.intValue, entry.floatValue);
    }
    return rows;
}

// The history as "t kind subject level price cash" lines, price "-" when none.
std::vector<std::string> HistoryLines(const Store& store) {
    std::vector<std::string> lines;
    for (const Store::HistoryEntry& e : store.History()) {
        std::ostringstream line;
        // An empty subject becomes "." so that a line keeps its six fields: {12.5, "Train", "", 2,
        // 25.0f, 3.75f} gives "12.5 Train . 2 25 3.75". The stream prints at most six significant
        // digits and drops trailing zeros (14.0 prints as "14"), so entries that differ only
        // beyond that would look alike here.
        line << e.time << ' ' << e.kind << ' ' << (e.subject.empty() ? "." : e.subject) << ' ' << e.level << ' ';
        if (e.price)
            line << *e.price;
        else
            line << '-';
        line << ' ' << e.cash;
        lines.push_back(line.str());
    }
    return lines;
}

// Reads in binary so that bytes compare exactly. A missing file reads as an empty string, just
// like an empty one, so a caller that cares has to check for existence first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the bytes are in place when the next Open looks at them.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain SQLite connection, standing in for the sqlite3 tool.
class Sql {
public:
    // Uses EXPECT because an ASSERT returns from its function, which a constructor does not allow.
    // A file that does not exist yet is created, which the tests use to build saves that no Store
    // has touched.
    explicit Sql(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK); }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, which is
    // why Insert and Dump finalize theirs before returning.
    ~Sql() { sqlite3_close(_db); }

    void Execute(const char* sql) {
        EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    // Inserts a row with every column bound as text, as a tool typing literals would; the value
    // column's NUMERIC affinity turns numeric text into numbers.
    void Insert(const char* key, const char* type, const char* value) {
        sqlite3_stmt* insert = nullptr;
        // An ASSERT, since the binds and the step below need a statement: a failed prepare leaves
        // the pointer null.
        ASSERT_EQ(sqlite3_prepare_v2(_db, "INSERT INTO store(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                     &insert, nullptr),
                  SQLITE_OK);
        // SQLITE_STATIC tells SQLite not to copy the text, so the three strings must stay alive
        // until the statement is finalized below.
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, type, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, value, -1, SQLITE_STATIC);
        // The table's constraints are checked in this step, and the error text is read before
        // finalizing, while it still describes this statement.
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(_db);
        sqlite3_finalize(insert);
    }

    // Every row as "key type storage-class value", sorted by key.
    std::vector<std::string> Dump() {
        std::vector<std::string> rows;
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, "SELECT key, type, typeof(value), value FROM store ORDER BY key",
                                     -1, &select, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < 4; ++column) {
                // SQLite renders the column as text, so a real 28.75 becomes "28.75". The pointer
                // lasts only until the next step or finalize, hence the copy into a string. The
                // storage class is computed by typeof inside the query and is not affected by this
                // conversion.
                row += (column ? " " : "") +
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(select);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// Gives each test a folder of its own and one diagnostics stream shared by the stores it opens
// through Open. The stream accumulates over reopens, so a test that wants the words of a single
// open clears it first.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it picked over the X's, so the pattern has to be a writable
        // array. If it fails, the fatal assertion in SetUp keeps the test body from running
        // without a folder.
        char pattern[] = "/tmp/railhold-store-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder / "save.db";
    }

    void TearDown() override {
        // Tests lock folders; give them back so they can be removed.
        std::error_code error;
        // The top folder comes first, because a locked folder cannot be listed. The error_code
        // overloads keep cleanup from throwing when a test has already removed or never made
        // something.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
            // The iterator enters a subfolder only when it advances past it, so a locked subfolder
            // has its permissions back before it is listed.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(folder, error);
    }

    // The caller owns the store, and destroying it closes the save. Several tests use the result
    // as a temporary, as in Open(path)->SetInt("Level", 7), and rely on the destructor to save
    // what was set without a Commit.
    std::unique_ptr<Store> Open(const fs::path& at) { return Store::Open(at.string(), diagnostics); }

    fs::path folder;
    fs::path path;
    std::ostringstream diagnostics;
};

TEST_F(StoreFileTest, ValuesSurviveAReopenWithIdenticalBits) {
    const int ints[] = {0, 1, -1, 123456, INT_MAX, INT_MIN};
    // Keeps the written and the expected value apart because of the last case, where -0.0f comes
    // back as 0.0f.
    struct FloatCase {
        float written;
        float expected;
    };
    const FloatCase floats[] = {
        {0.1f, 0.1f},
        {28.75f, 28.75f},
        {-3.5f, -3.5f},
        {1.898438e7f, 1.898438e7f},
        {1e18f, 1e18f},  // whole: SQLite keeps it as an integer
        {1e30f, 1e30f},  // whole but beyond 64-bit integers
        {FLT_MAX, FLT_MAX},
        {-FLT_MAX, -FLT_MAX},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
        {-0.0f, 0.0f},  // SQLite cannot keep the sign of a zero
    };
    // None of the folders in between exist, so Open has to create them before it can create the
    // file.
    const fs::path nested = folder / "missing" / "folders" / "save.db";
    auto key = [](const char* kind, std::size_t index) { return kind + std::to_string(index); };
    {
        auto store = Open(nested);
        for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt(key("int", i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat(key("float", i), floats[i].written);
        store->Commit();
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            // Compares bits because == takes -0.0f and 0.0f for equal and would miss the sign. The
            // default of 5 is not among the written values, so a lost key cannot pass. Checking
            // before the reopen as well makes sure a running game reads the same number that the
            // next launch will.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(key("float", i), 5.0f)),
                      std::bit_cast<std::uint32_t>(floats[i].expected))
                << "before reopen, float " << floats[i].written;
        }
    }
    auto store = Open(nested);
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt(key("int", i), 5), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(key("float", i), 5.0f)),
                  std::bit_cast<std::uint32_t>(floats[i].expected))
            << "after reopen, float " << floats[i].written;
    }
    EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(StoreFileTest, AKilledProcessKeepsExactlyItsLastCommit) {
    // The fork happens before this process opens a store, so no SQLite connection is carried into
    // the child, which SQLite forbids. The child opens the save itself and the parent opens it
    // only after the child is gone.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child only writes and dies; it exits normally only if something went wrong.
        try {
            std::ostringstream quiet;
            auto store = Store::Open(path.string(), quiet);
            store->SetInt("Level", 3);
            store->SetFloat("Cash", 28.75f);
            store->SetInt("Kills", 40);
            store->AppendHistory({12.5, "Train", "", 2, 25.0f, 3.75f});
            store->AppendHistory({12.5, "maxed", "Train", 2, std::nullopt, 3.75f});
            store->Commit();  // frame 1
            store->SetInt("Level", 4);
            store->SetFloat("Cash", 0.5f);
            store->SetInt("Unsaved", 1);
            store->AppendHistory({13.0, "merge", "", 1, std::nullopt, 0.5f});
            // SIGKILL cannot be caught, so no destructor runs and nothing is saved on the way out.
            // Level 4, Cash 0.5, Unsaved and the "merge" entry were set after the commit and must
            // all be missing when the parent reads the file.
            raise(SIGKILL);
        } catch (...) {
        }
        // _exit leaves without running the rest of the test in the child. Returning instead would
        // run TearDown there and delete the folder the parent is about to read.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child reached its raise. A child that failed earlier exits with 1, and the
    // file would then prove nothing about commits.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child failed before it was killed";

    auto store = Open(path);
    EXPECT_EQ(
        Rows(*store),
        (std::vector<Row>{{"Cash", true, 0, 28.75f}, {"Kills", false, 40, 0.0f}, {"Level", false, 3, 0.0f}}));
    EXPECT_EQ(HistoryLines(*store), (std::vector<std::string>{"12.5 Train . 2 25 3.75", "12.5 maxed Train 2 - 3.75"}));
    // What comes after the reopen is appended after what the file held.
    store->AppendHistory({14.0, "Track", "", 2, 375.0f, 1.0f});
    store->Commit();
    // The first store has to be closed before the path is opened again, since a second store on
    // the same save is refused even within one process.
    store.reset();
    EXPECT_EQ(HistoryLines(*Open(path)), (std::vector<std::string>{"12.5 Train . 2 25 3.75", "12.5 maxed Train 2 - 3.75",
                                                                  "14 Track . 2 375 1"}));
}

TEST_F(StoreFileTest, TheWalStaysAFewHundredKilobytesOverALongGame) {
    auto store = Open(path);
    std::uintmax_t largest = 0;
    // Each of the 20000 rounds commits, and 400 of them (every 50th) add a new key, so both the
    // number of commits and the size of the database grow.
    for (int frame = 0; frame < 20000; ++frame) {
        store->SetInt("Frame", frame);
        store->SetFloat("Cash", static_cast<float>(frame) * 1.5f);
        if (frame % 50 == 0) store->SetInt("Key" + std::to_string(frame), frame);  // the save grows too
        store->Commit();
        // Sampled every 100 commits, 200 times in all, while the store is open. file_size throws
        // if the -wal file is missing, so this also requires that the store writes through a WAL.
        if (frame % 100 == 0) largest = std::max(largest, fs::file_size(path.string() + "-wal"));
    }
    EXPECT_LE(largest, 300u * 1024) << "SQLite's default would let it reach 4 MB";
}

TEST_F(StoreFileTest, DeleteAllEmptiesTheFileAndKeepsLaterSetsOfTheSameCommit) {
    {
        auto store = Open(path);
        store->SetInt("Level", 5);
        store->SetFloat("Cash", 12.5f);
        store->AppendHistory({1.0, "Train", "", 2, 25.0f, 12.5f});
        store->Commit();
        store->DeleteAll();
        // History is empty at once, before the commit. The next open then checks that the deletion
        // reached the file too.
        EXPECT_TRUE(store->History().empty());
        store->Commit();
    }
    {
        auto store = Open(path);
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_TRUE(store->History().empty());
        store->SetInt("Level", 6);
        store->Commit();
        // The deletion and the set that follows belong to one commit and must take effect in that
        // order. Deleting last would lose Tutorial, and leaving the deletion out would keep Level
        // 6, so the single row expected below rules out both.
        store->DeleteAll();
        store->SetInt("Tutorial", 1);
        store->Commit();
    }
    auto store = Open(path);
    EXPECT_EQ(Rows(*store), (std::vector<Row>{{"Tutorial", false, 1, 0.0f}}));
}

TEST_F(StoreFileTest, HistoryRowsThatAreNoMomentAreSkippedAndNaNIsNeverWritten) {
    {
        auto store = Open(path);
        // A NaN price and a NaN time each keep an entry out of the file. The Track entry is
        // therefore the first row, and the three rows inserted by SQL become entries 2, 3 and 4,
        // which are the numbers the diagnostics below use.
        store->AppendHistory({1.0, "Train", "", 2, std::nanf(""), 1.0f});
        store->AppendHistory({std::nan(""), "Train", "", 2, 1.0f, 1.0f});
        store->AppendHistory({2.0, "Track", "", 2, 25.0f, 1.0f});
        store->Commit();
    }
    Sql sql(path);
    sql.Execute("INSERT INTO history(t, kind, subject, level, price, cash) VALUES(3, 'merge', '', 'big', NULL, 1)");
    sql.Execute("INSERT INTO history(t, kind, subject, level, price, cash) VALUES(4, 'merge', '', 1, 'free', 1)");
    // A good row after two bad ones shows that a skipped entry does not end the reading. Its NULL
    // price is valid and means that there is none, unlike the text 'free' above.
    sql.Execute("INSERT INTO history(t, kind, subject, level, price, cash) VALUES(5, 'fence', '', 2, NULL, 0.5)");
    // Drops what the first store may have said, so that the exact comparison below covers this
    // open alone.
    diagnostics.str("");
    auto store = Open(path);
    EXPECT_EQ(HistoryLines(*store), (std::vector<std::string>{"2 Track . 2 25 1", "5 fence . 2 - 0.5"}));
    EXPECT_EQ(diagnostics.str(), "Store: " + path.string() + ": skipped history entry 2: a level that is not a 32-bit int\n" +
                                     "Store: " + path.string() +
                                     ": skipped history entry 3: a time, price or cash that is not a number\n");
}

TEST_F(StoreFileTest, RowsWrittenByTheStoreAreReadableWithPlainSql) {
    {
        auto store = Open(path);
        store->SetInt("Level", 7);
        store->SetFloat("Cash", 28.75f);
        store->SetInt("Speed", 2);
        store->Commit();
        // Speed was committed as the int 2, so this commit has to replace both columns of an
        // existing row. Changing the value alone would leave 1.5 labelled as an int, which the
        // store refuses to read.
        store->SetFloat("Speed", 1.5f);  // a later type change replaces the row's type too
        store->Commit();
    }
    EXPECT_EQ(Sql(path).Dump(), (std::vector<std::string>{"Cash float real 28.75", "Level int integer 7",
                                                          "Speed float real 1.5"}));
}

TEST_F(StoreFileTest, RowsWrittenWithPlainSqlAreReadByTheirType) {
    struct Case {
        const char* key;
        const char* type;
        const char* value;
        bool readable;  // false: skipped with one diagnostics line, the key reads as absent
        bool isFloat;
        int intValue;
        float floatValue;
    };
    // Numeric text is converted by the column, so "3" is stored as an integer even in a float row
    // and must still read as 3.0f. The refused rows fail for different reasons: 5000000000 is
    // beyond INT_MAX, 2.5 is not whole, "abc" is not a number, and 1e300 is beyond FLT_MAX.
    const Case cases[] = {
        {"Level", "int", "12", true, false, 12, 0.0f},
        {"Negative", "int", "-40", true, false, -40, 0.0f},
        {"Cash", "float", "28.75", true, true, 0, 28.75f},
        {"Price", "float", "0.1", true, true, 0, 0.1f},
        {"Whole", "float", "3", true, true, 0, 3.0f},
        {"Huge", "int", "5000000000", false, false, 0, 0.0f},
        {"Fraction", "int", "2.5", false, false, 0, 0.0f},
        {"Word", "int", "abc", false, false, 0, 0.0f},
        {"Far", "float", "1e300", false, false, 0, 0.0f},
    };
    {
        auto store = Open(path);  // creates the table
    }
    {
        Sql sql(path);
        for (const Case& row : cases) sql.Insert(row.key, row.type, row.value);
    }
    auto store = Open(path);
    // The table adds up to six lines: four for Huge, Fraction, Word and Far, which are skipped on
    // opening, and two for Cash and Price, which complain when read as ints below.
    int said = 0;  // a line for each row skipped, and for each float that no int reads exactly
    for (const Case& row : cases) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store->HasKey(row.key), row.readable);
        if (!row.readable) {
            ++said;
            EXPECT_NE(diagnostics.str().find(std::string("\"") + row.key + "\""), std::string::npos);
        } else if (row.isFloat) {
            // A float is whole if it survives the trip through int: 28.75 becomes 28 and no longer
            // matches, while 3.0 does. The cast is defined only for values in int range, so a
            // larger readable float added to the table would need another test here.
            const bool whole = row.floatValue == static_cast<float>(static_cast<int>(row.floatValue));
            said += whole ? 0 : 1;
            EXPECT_EQ(store->GetFloat(row.key, -1.0f), row.floatValue);
            EXPECT_EQ(store->GetInt(row.key, -1), whole ? static_cast<int>(row.floatValue) : -1);
        } else {
            EXPECT_EQ(store->GetInt(row.key, -1), row.intValue);
            // An int can be read as a float when the conversion is exact, as it is for 12 and -40,
            // and then adds no diagnostics line.
            EXPECT_EQ(store->GetFloat(row.key, -1.0f), static_cast<float>(row.intValue));
        }
    }
    const std::string lines = diagnostics.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), said) << lines;
}

TEST_F(StoreFileTest, ASaveLockedByAnotherProgramIsAnErrorAndStaysInPlace) {
    // The save is made with plain SQL, so it has SQLite's default rollback journal. In that mode
    // an exclusive transaction shuts out readers as well as writers, whereas in WAL mode readers
    // would still get through.
    Sql other(path);
    other.Execute(
        "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
        "('int','float')), "
        "value NUMERIC NOT NULL)");
    other.Execute("INSERT INTO store VALUES('Level', 'int', 9)");
    other.Execute("BEGIN EXCLUSIVE");
    // Leaves an uncommitted 10 in the transaction. The rollback below restores 9, the value the
    // last line expects.
    other.Execute("UPDATE store SET value = 10");
    try {
        Open(path);
        FAIL() << "opened a locked save";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    other.Execute("ROLLBACK");
    // A locked file must not be taken for a corrupt one: moving it aside would pull the save from
    // under the program that is using it.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "the save was moved aside";
    EXPECT_EQ(Open(path)->GetInt("Level", 0), 9);
}

TEST_F(StoreFileTest, ASaveInUseIsRefusedNamingItUntilItsOwnerDiesEvenByKill9) {
    // The pipe tells the parent when the owner holds the save. Without it the parent might open
    // the path first and become the owner itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t owner = fork();
    ASSERT_NE(owner, -1);
    if (owner == 0) {
        try {
            std::ostringstream quiet;
            auto store = Store::Open(path.string(), quiet);
            store->SetInt("Level", 4);
            store->Commit();
            if (write(ready[1], "!", 1) != 1) _exit(1);
            // Keeps the store open until the process is killed. The loop is there because pause
            // returns after a handled signal.
            for (;;) pause();
        } catch (...) {
        }
        _exit(1);
    }
    // With the parent's copy of the write end closed, the read below returns 0 if the owner dies
    // without writing. With the copy open it would wait forever.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the owner failed to open the save";
    close(ready[0]);

    // The link is a second name for the same file, so a check that only compared path strings
    // would let it through. The error has to name the path that was asked for, not the one it
    // resolves to.
    fs::create_symlink(path, folder / "link.db");
    for (const fs::path& second : {path, folder / "link.db"}) {
        try {
            Open(second);
            ADD_FAILURE() << "a second user opened the save through " << second;
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(second.string()), std::string::npos) << message;
            EXPECT_NE(message.find("in use by another process (pid " + std::to_string(owner) + ")"),
                      std::string::npos)
                << message;
        }
    }
    kill(owner, SIGKILL);
    // Waits until the owner is really gone, as kill only sends the signal. By then the kernel has
    // closed its files and released any locks held through them.
    ASSERT_EQ(waitpid(owner, nullptr, 0), owner);

    auto store = Open(path);
    EXPECT_EQ(store->GetInt("Level", 0), 4) << "the refused open changed the save";
    // The store opened two lines above is still alive, so this attempt comes from the same
    // process. Refusals are reported by the exception alone, and the diagnostics stay empty.
    EXPECT_THROW(Open(path), StoreError) << "a second store in the same process";
    EXPECT_EQ(diagnostics.str(), "");
}

// A file that is not a readable database, written at a path before the store opens it.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> write;
};

// gtest finds this overload through the argument's namespace and prints the name. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const CorruptCase& test, std::ostream* out) { *out << test.name; }

class StoreCorruptFileTest : public StoreFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(StoreCorruptFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().write(path);
    // The bytes are taken before Open, which is expected to move the file and put a new one in its
    // place.
    const std::string original = ReadBytes(path);
    const bool hadWal = fs::exists(path.string() + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(path.string() + "-wal") : "";

    {
        auto store = Open(path);
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("Level", 2);
    }

    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // regex_match needs the whole name to fit, for example save.db.corrupt-20010203T040506Z. A
        // -wal file moved along with it does not match and so is not counted as a second save.
        if (std::regex_match(entry.path().filename().string(),
                             std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z)"))) {
            moved.push_back(entry.path());
        }
    }
    ASSERT_EQ(moved.size(), 1u);
    // Compared as a whole: a byte dump of a database says nothing useful.
    EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file differs from the original";
    if (hadWal) {
        EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == originalWal)
            << "the stale WAL was not moved with it";
    }

    const std::string said = diagnostics.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The moved file's path begins with the original path, so finding the path alone would prove
    // nothing. The trailing space makes sure that the original is named by itself.
    EXPECT_NE(said.find(path.string() + " "), std::string::npos) << said;
    EXPECT_NE(said.find(moved[0].string()), std::string::npos) << said;

    diagnostics.str("");
    auto store = Open(path);
    // Level 2 was set without a Commit, so this also shows that closing saved it into the fresh
    // file. The empty diagnostics afterwards show that the recovery is not repeated.
    EXPECT_EQ(Rows(*store), (std::vector<Row>{{"Level", false, 2, 0.0f}}));
    EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(StoreFileTest, ASaveWhoseTriggerRefusesOrDropsWritesIsAnErrorAndStaysAsItIs) {
    // ABORT and FAIL make the write return an error, but RAISE(IGNORE) drops the row while the
    // statement still succeeds, so result codes alone cannot reveal it. Inserts and updates are
    // covered separately because a trigger on one leaves the other working.
    const char* triggers[] = {
        "CREATE TRIGGER guard BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'the save is frozen'); END",
        "CREATE TRIGGER guard BEFORE UPDATE ON store BEGIN SELECT RAISE(FAIL, 'the save is frozen'); END",
        "CREATE TRIGGER guard BEFORE INSERT ON store BEGIN SELECT RAISE(IGNORE); END",
        "CREATE TRIGGER guard BEFORE UPDATE ON store BEGIN SELECT RAISE(IGNORE); END",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        Open(path)->SetInt("Level", 7);
        Sql(path).Execute(trigger);
        // Read after the plain connection has closed. The last connection to close folds the WAL
        // into the main file, so these bytes are the whole save, and the later comparison shows
        // whether the refused open left anything behind.
        const std::string before = ReadBytes(path);
        try {
            Open(path);
            ADD_FAILURE() << "opened a save that keeps nothing";
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string() + ": a trigger in the file"), std::string::npos) << message;
            EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
        }
        EXPECT_TRUE(ReadBytes(path) == before) << "the save changed";
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "moved aside";
        // Frees the name for the next round, which reuses the same file, and lets the save open
        // again so that its value can be checked.
        Sql(path).Execute("DROP TRIGGER guard");
        EXPECT_EQ(Open(path)->GetInt("Level", 0), 7) << "the save's value is gone";
    }
    EXPECT_EQ(diagnostics.str(), "");
}

// The C++ standard fixes the output of mt19937 for a given seed, so the same bytes are written in
// each run and a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// The names become part of the test names, as in
// Kinds/StoreCorruptFileTest.IsMovedAsideAndAFreshStoreStarts/TruncatedDatabase, so each must be
// unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreCorruptFileTest,
    ::testing::Values(CorruptCase{"RandomBytesWithAStaleWal",
                                  [](const fs::path& at) {
                                      WriteBytes(at, RandomBytes(8192, 1));
                                      WriteBytes(at.string() + "-wal", RandomBytes(4096, 2));
                                  }},
                      CorruptCase{"TruncatedDatabase",
                                  [](const fs::path& at) {
                                      {
                                          std::ostringstream quiet;
                                          auto store = Store::Open(at.string(), quiet);
                                          for (int i = 0; i < 2000; ++i)
                                              store->SetInt("key" + std::to_string(i), i);
                                      }
                                      // The store above is closed first, so the 2000 keys are in
                                      // the main file when it is cut. The header survives in the
                                      // first half but describes pages that no longer exist.
                                      fs::resize_file(at, fs::file_size(at) / 2);
                                  }},
                      CorruptCase{"ForeignTableNamedStore",
                                  [](const fs::path& at) {
                                      Sql sql(at);
                                      // A sound database whose table has the right name but none
                                      // of the columns that the store uses.
                                      sql.Execute("CREATE TABLE store(name TEXT, score INTEGER)");
                                      sql.Execute("INSERT INTO store VALUES('ann', 10)");
                                  }},
                      CorruptCase{"KeyColumnThatCannotHoldText",
                                  [](const fs::path& at) {
                                      Sql sql(at);
                                      // The column names match, but SQLite accepts only integers
                                      // in an INTEGER PRIMARY KEY column, so storing a key such as
                                      // "Level" fails with a type mismatch.
                                      sql.Execute("CREATE TABLE store(key INTEGER PRIMARY KEY, type TEXT, value)");
                                      sql.Execute("INSERT INTO store VALUES(1, 'int', 10)");
                                  }}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// An unwritable location, prepared inside the test folder; returns the path to open.
struct UnwritableCase {
    const char* name;
    bool needsNonRoot;  // write protection does not stop root: run as an unprivileged user
    std::function<fs::path(const fs::path& folder)> prepare;
};

void PrintTo(const UnwritableCase& test, std::ostream* out) { *out << test.name; }

class StoreUnwritableTest : public StoreFileTest, public ::testing::WithParamInterface<UnwritableCase> {};

// Root writes through write protection, and CI runs as root: there the cases that rest on it
// open the store in a child that has handed the folder to an unprivileged user and become it.
constexpr uid_t kUnprivileged = 65534;  // "nobody"

// Changes owners but not permission bits, so the owner-only limits set by the cases now bind the
// new owner. lchown acts on a symbolic link itself and not on the file it points to.
void GiveToUnprivileged(const fs::path& folder) {
    ASSERT_EQ(chown(folder.c_str(), kUnprivileged, kUnprivileged), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(entry.path().c_str(), kUnprivileged, kUnprivileged), 0) << entry.path();
}

TEST_P(StoreUnwritableTest, OpenThrowsAnErrorNamingThePath) {
    const fs::path at = GetParam().prepare(folder);
    const auto opensWithAnErrorNamingThePath = [&] {
        try {
            Open(at);
            return false;
        } catch (const StoreError& error) {
            const std::string message = error.what();
            // "not an error" is SQLite's text for a result of OK. Finding it would mean that the
            // message was built from a connection whose last call had succeeded, which tells the
            // user nothing about the cause.
            return message.find(at.string()) != std::string::npos && message.find("not an error") == std::string::npos;
        }
    };
    if (!GetParam().needsNonRoot || geteuid() != 0) {
        EXPECT_TRUE(opensWithAnErrorNamingThePath());
        return;
    }
    GiveToUnprivileged(folder);
    // In this style the child runs the test binary afresh and repeats the test up to EXPECT_EXIT,
    // including SetUp, the case's preparation and the change of owner. Its path therefore lies in
    // a folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The group is given up before the user, because without root the process could no longer
    // change its group. Code 3 marks a failure to switch and 1 a wrong result, and only 0 passes.
    // TearDown works without root because the folder now belongs to this user.
    EXPECT_EXIT(
        {
            if (setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0) _exit(3);
            const int code = opensWithAnErrorNamingThePath() ? 0 : 1;
            // The child re-ran SetUp into a folder of its own and never reaches TearDown.
            TearDown();
            _exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

// The store is a temporary, so it saves and closes at the end of the statement, before the caller
// takes permissions away. The stream is declared first so that it outlives the store.
void CreateStoreFile(const fs::path& at) {
    std::ostringstream quiet;
    Store::Open(at.string(), quiet)->SetInt("Level", 1);
}

// The cases marked false fail for root too, because they rest on what is at the path and not on
// permission bits: a file where a folder is needed, a folder where the file should be, and a place
// under /proc where no folder can be made.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreUnwritableTest,
    ::testing::Values(
        UnwritableCase{"ParentIsAFile", false,
                       [](const fs::path& folder) {
                           WriteBytes(folder / "file", "x");
                           return folder / "file" / "save.db";
                       }},
        UnwritableCase{"PathIsAFolder", false,
                       [](const fs::path& folder) {
                           fs::create_directory(folder / "save.db");
                           return folder / "save.db";
                       }},
        UnwritableCase{"ReadOnlyFile", true,
                       [](const fs::path& folder) {
                           CreateStoreFile(folder / "save.db");
                           fs::permissions(folder / "save.db", fs::perms::owner_read);
                           return folder / "save.db";
                       }},
        UnwritableCase{"ReadOnlyFolder", true,
                       [](const fs::path& folder) {
                           fs::create_directory(folder / "locked");
                           // Read and execute let the owner list and enter the folder, but without
                           // write permission nothing can be created in it, and save.db does not
                           // exist yet.
                           fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                           return folder / "locked" / "save.db";
                       }},
        UnwritableCase{"WritableFileInAReadOnlyFolder", true,
                       [](const fs::path& folder) {
                           fs::create_directory(folder / "locked");
                           CreateStoreFile(folder / "locked" / "save.db");
                           // The save has to be made before the folder is locked. The file itself
                           // stays writable, and what fails is creating other files beside it,
                           // such as SQLite's -wal.
                           fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                           return folder / "locked" / "save.db";
                       }},
        UnwritableCase{"RollbackJournalSaveInAReadOnlyFolderItWasUsedIn", true,
                       [](const fs::path& folder) {
                           fs::create_directory(folder / "locked");
                           Sql(folder / "locked" / "save.db").Execute("CREATE TABLE store(key TEXT PRIMARY KEY, type, value)");
                           // Put there beforehand because nothing can be created once the folder
                           // is locked. With the lock file already present, its absence cannot be
                           // the reason that the open fails.
                           WriteBytes(folder / "locked" / "save.db.lock", "");
                           fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                           return folder / "locked" / "save.db";
                       }},
        UnwritableCase{"UncreatableFolder", false,
                       [](const fs::path&) { return fs::path("/proc/railhold-store-test/save.db"); }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
