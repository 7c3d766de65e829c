// The built-in modules read from a resources folder with good and broken modules.
#include "TestSupport.h"
#include "tools/functions/FunctionModules.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads modules with LoadRootFunctions from the test data, from folders without modules and from
// the folder that OV_RESOURCES names, and checks which subfolders become modules and what remains
// of one whose meta.json is broken. Such a module is still listed, with empty categories instead
// of none. Fixture gives the test data's path, and Named finds a module by name so that the checks
// do not depend on the list's order.
QString Fixture()
{
    return TestSupport::dataPath(QStringLiteral("functions/resources"));
}

// Gives the first module of that name, or nullptr when there is none, so a caller has to check the
// result before using it.
FunctionModules::Module Named(const QList<FunctionModules::Module> &modules, const QString &name)
{
    for (const auto &module : modules)
        if (module->name == name)
            return module;
    return nullptr;
}

} // namespace

TEST(FunctionModules, ReadsEachModuleFolderAndSurvivesBrokenFiles)
{
    const auto modules = FunctionModules::LoadRootFunctions(Fixture(), nullptr);
    QStringList names;
    for (const auto &module : modules)
        names << module->name;
    // Sorted because the order in which the modules are found is not part of the check.
    names.sort();
    // The dot folder and the plain file are no modules.
    EXPECT_EQ(names, (QStringList { "BadIcon", "Broken", "EmptyIcon", "NoMeta", "Strings" }));

    struct Case
    {
        const char *name;
        QStringList categories;
        bool icon;
    } const cases[] = {
        { "Strings", { "Numbers", "Text" }, true },
        { "NoMeta", {}, false },   // an icon alone is not read without meta.json
        { "Broken", {}, false },   // broken JSON: no categories, generic icon
        { "BadIcon", {}, false },  // empty object: its icon is read but undecodable
        { "EmptyIcon", {}, false } // a JSON array is no object
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto module = Named(modules, QString::fromLatin1(c.name));
        ASSERT_TRUE(module);
        // The optional is set even when meta.json is absent or unreadable; what tells such a
        // module apart is that the object inside is empty.
        ASSERT_TRUE(module->instances.has_value());
        QStringList keys = module->instances->keys();
        keys.sort();
        EXPECT_EQ(keys, c.categories);
        EXPECT_EQ(!module->icon.isNull(), c.icon);
        EXPECT_TRUE(module->valid);
        EXPECT_TRUE(module->className.isEmpty());
        // The functions of a built-in module sit in the "list" of each category under instances,
        // so exports exists but stays empty.
        EXPECT_TRUE(module->exports->isEmpty());
    }

    const QJsonObject text = Named(modules, "Strings")->instances->value("Text").toObject();
    EXPECT_EQ(text.value("name").toString(), "Text");
    ASSERT_EQ(text.value("list").toArray().size(), 2);
    EXPECT_EQ(text.value("list").toArray().at(0).toObject().value("name").toString(), "trim");
}

TEST(FunctionModules, MissingOrEmptyFolderGivesNoModuleAndEachCallIsNew)
{
    QTemporaryDir empty;
    EXPECT_TRUE(FunctionModules::LoadRootFunctions(empty.path(), nullptr).isEmpty());
    // This turns the first case, a folder without "functions", into the second, where "functions"
    // exists but holds nothing.
    ASSERT_TRUE(QDir(empty.path()).mkdir("functions"));
    EXPECT_TRUE(FunctionModules::LoadRootFunctions(empty.path(), nullptr).isEmpty());
    EXPECT_TRUE(FunctionModules::LoadRootFunctions(QString(), nullptr).isEmpty());

    const auto first = FunctionModules::LoadRootFunctions(Fixture(), nullptr);
    const auto second = FunctionModules::LoadRootFunctions(Fixture(), nullptr);
    ASSERT_EQ(first.size(), second.size());
    // The first comparison is between the handles, which must differ because each call builds its
    // own modules; the next one compares the contents, which must be equal.
    EXPECT_NE(Named(first, "Strings"), Named(second, "Strings"));
    EXPECT_EQ(Named(first, "Strings")->instances, Named(second, "Strings")->instances);
}

TEST(FunctionModules, TheShippedModulesAreReadWhole)
{
    // The variable has to name the resources folder. Unset, it gives an empty path, which yields
    // no module, and the size check below fails.
    const auto modules = FunctionModules::LoadRootFunctions(qEnvironmentVariable("OV_RESOURCES"), nullptr);
    ASSERT_GE(modules.size(), 3);
    for (const auto &module : modules) {
        SCOPED_TRACE(module->name.toStdString());
        ASSERT_TRUE(module->instances.has_value());
        // A module counts as valid even when its meta.json is broken, so empty categories are the
        // sign to look for.
        EXPECT_FALSE(module->instances->isEmpty()) << "a meta.json that does not parse";
        for (const QJsonValue &category : *module->instances)
            for (const QJsonValue &function : category.toObject().value("list").toArray())
                EXPECT_TRUE(function.toObject().contains("help"));
    }
}
