// The private runtime folder: made only when the session has none, private
// to the user, and gone with the run.
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/runtime_folder.h"

namespace {

namespace fs = std::filesystem;

// The environment belongs to the whole process, so the fixture saves XDG_RUNTIME_DIR and restores
// it after each test. The tests cover a session without a runtime folder and one that has its own.
class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because a later setenv may invalidate getenv's pointer; hadOne tells
        // an unset variable from an empty one.
        if (const char *v = std::getenv("XDG_RUNTIME_DIR"))
            saved = v, hadOne = true;
        ASSERT_TRUE(base.isValid());
    }
    void TearDown() override {
        if (hadOne)
            setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    std::string saved;
    bool hadOne = false;
    QTemporaryDir base;
};

TEST_F(RuntimeFolderTest, MadePrivateWhenTheSessionHasNoneAndRemovedAfterTheRun) {
    // An empty value counts as no folder, just like an unset variable.
    for (const char *unset : std::initializer_list<const char *>{"", nullptr}) {
        if (unset)
            setenv("XDG_RUNTIME_DIR", unset, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::string made;
        {
            // The inner scope stands for the run: its end destroys the object, and the checks
            // after it see what remains.
            const PrivateRuntimeFolder folder(base.path().toStdString());
            made = folder.path();
            ASSERT_FALSE(made.empty());
            EXPECT_EQ(fs::path(made).parent_path(), fs::path(base.path().toStdString()));
            ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
            EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), made);
            // The mask drops the set-id and sticky bits, leaving 0700 to compare.
            EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
            // A file left inside means that removing an empty directory would not be enough. The
            // temporary stream closes at the end of this statement.
            std::ofstream(fs::path(made) / "left-by-the-run") << "x";
        }
        EXPECT_FALSE(fs::exists(made));
        EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    }
}

TEST_F(RuntimeFolderTest, TheSessionsOwnFolderIsLeftAlone) {
    const std::string own = base.filePath("own").toStdString();
    fs::create_directory(own);
    setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
    {
        const PrivateRuntimeFolder folder(base.path().toStdString());
        // An empty path reports that no folder was made.
        EXPECT_TRUE(folder.path().empty());
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), own);
    }
    EXPECT_TRUE(fs::exists(own));
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), own);
}

} // namespace
