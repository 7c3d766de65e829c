/*
 * These tests follow a stack from a thrown exception to the lines a report shows. RuntimeFrames
 * turns a demangled C++ routine into a compact frame symbol, and StackCleaner turns such symbols
 * into readable signatures, dropping those it cannot read or that belong to the run time. Tables
 * check each step alone; the last test throws a real exception and runs its stack through both.
 */
#include "common/Exception.h"
#include "tools/crash/CrashReport.h"
#include "tools/crash/RuntimeFrames.h"
#include "tools/crash/StackCleaner.h"

#include <gtest/gtest.h>

namespace CrashTest {

// Named, out of line and exported, so that the stack shows it by name.
[[gnu::noinline]] void ThrowFromHere(int depth, const QString &why)
{
    // The call itself is a frame too: a depth of 2 passes through 2, 1 and 0 and leaves three
    // frames of this function.
    if (depth > 0)
        ThrowFromHere(depth - 1, why);
    throw RuntimeException(why, 7);
}

} // namespace CrashTest

namespace {

struct Conversion
{
    const char *symbol;
    const char *signature; // empty: dropped
};

// A symbol reads name%result%parameters; an empty result makes a Sub, otherwise a Function. A
// first parameter whose type equals the name's part before the first dot is the object itself and
// is left out, whatever the case: "device.lowercase" drops o<Device>, but
// "WebSockets.Frame.Operator_Convert" keeps its parameter, as "WebSockets" is not
// "WebSockets.Frame". A mark before the method name changes the signature: $ puts "extends" on the
// first parameter, = puts "assigns" and * "paramarray" on the last, # makes an Event, while !
// stays in the name.
const Conversion kConversions[] = {
    { "Device.GetLastSeenString%s%o<Device>", "Function Device.GetLastSeenString() as string" },
    { "Device.Constructor%%o<Device>", "Sub Device.Constructor()" },
    { "Device.UpdateOnlineState%i8%o<Device>", "Function Device.UpdateOnlineState() as int64" },
    { "StringExtensions.$PathLeaf%s%s", "Function StringExtensions.PathLeaf(extends string) as string" },
    { "MVDeviceListBox.=rowData%%o<MVDeviceListBox>i8o<MVDeviceListRowData>",
      "Sub MVDeviceListBox.rowData(int64, assigns MVDeviceListRowData)" },
    { "Morvantis.*WebSocketObserverRemove%%o<Morvantis>o<WebSocketObserver>A1u4",
      "Sub Morvantis.WebSocketObserverRemove(WebSocketObserver, paramarray uint32())" },
    { "Device.UpdatePingParam%b%o<Device>A1si8&bbs",
      "Function Device.UpdatePingParam(string(), int64, byref boolean, boolean, string) as boolean" },
    { "Device.!NewInstanceFromModel%o<Device>%i8", "Function Device.!NewInstanceFromModel(int64) as Device" },
    { "MVDeviceListBox.enableBannerMessage.Set%%o<MVDeviceListBox>i4b",
      "Sub MVDeviceListBox.enableBannerMessage.Set(int32, boolean)" },
    { "WebSockets.Frame.Operator_Convert%s%o<WebSockets.Frame>",
      "Function WebSockets.Frame.Operator_Convert(WebSockets.Frame) as string" },
    { "ErrorReporterWindow.ErrorReporterWindow.GenerateErrorText%%o<ErrorReporterWindow.ErrorReporterWindow>",
      "Sub ErrorReporterWindow.ErrorReporterWindow.GenerateErrorText(ErrorReporterWindow.ErrorReporterWindow)" },
    { "ValueController.value%v%o<ValueController>", "" },
    { "Window.#Opening%%o<Window>", "Event Window.Opening()" },
    { "Device.Tagged%%o<Device>A2i4", "Sub Device.Tagged(int32(,))" },
    { "Device.Kinds%%A1o<Device>", "Sub Device.Kinds(Device())" },
    { "device.lowercase%%o<Device>", "Sub device.lowercase()" },
    // Markers that find no parameter drop the frame.
    { "Device.=onlySelf%%o<Device>", "" },
    { "Device.$nothing%%", "" },
    { "Device.*nothing%%", "" },
    { "Device.trailingArray%%i4A1", "" },
    { "Device.trailingReference%%i4&", "" },
    { "NoPercent", "" },
    { "OnePercent%s", "" },
};

} // namespace

TEST(StackCleaner, ConvertsFrameSymbolsIntoSignatures)
{
    for (const Conversion &row : kConversions)
        EXPECT_EQ(StackCleaner::CleanMangledFunction(QString::fromLatin1(row.symbol)), QString::fromLatin1(row.signature))
            << row.symbol;
}

// Codes are read from left to right, with & and A as prefixes to the type after them: "&A1s" is a
// by-reference, one-dimensional string array. An incomplete type at the end gives no name, but a
// prefix with no type throws. In "iuf" the i takes the u as its width, hence "int0", and the lone
// f gives nothing.
TEST(StackCleaner, ReadsTypeCodes)
{
    const struct
    {
        const char *codes;
        QStringList names;
    } rows[] = {
        { "i1i2i4i8u1u4", { "int8", "int16", "int32", "int64", "uint8", "uint32" } },
        { "bscf4f8fx", { "boolean", "string", "color", "single", "double" } },
        { "&A1s", { "byref string()" } },
        { "o<Device>o<", { "Device" } },
        { "i", {} },
        { "f", {} },
        { "A", {} },
        { "o<Unclosed", {} },
        // A letter read as the width of "i" counts 0.
        { "iuf", { "int0" } },
    };
    for (const auto &row : rows)
        EXPECT_EQ(StackCleaner::ParseParams(QString::fromLatin1(row.codes)), row.names) << row.codes;
    // A marker with no type name after it.
    for (const char *codes : { "A1", "&", "sA2" })
        EXPECT_THROW(StackCleaner::ParseParams(QString::fromLatin1(codes)), std::out_of_range) << codes;
}

TEST(StackCleaner, NumbersTheKeptFramesFromTheLastAndDropsTheRunTimesOwn)
{
    // The second frame from the end is dropped: the numbers keep their gap.
    const QStringList stack = { "A.a%%", "B.b%%", "C.c%%", "NoSignature", "E.e%%" };
    // The output starts with the last frame, and a number is the distance from the end of the full
    // stack. With five frames E.e gets 0, the dropped NoSignature would have been 1, and A.a gets
    // 4.
    EXPECT_EQ(StackCleaner::CleanStack(stack),
              QStringList({ "(0)  Sub E.e()", "(2)  Sub C.c()", "(3)  Sub B.b()", "(4)  Sub A.a()" }));
    EXPECT_TRUE(StackCleaner::CleanStack({}).isEmpty());
    EXPECT_TRUE(StackCleaner::CleanStack(StackCleaner::DroppedFrames()).isEmpty());
    // Upper case shows that these frames are dropped however their names are written.
    for (const QString &dropped : StackCleaner::DroppedFrames())
        EXPECT_TRUE(StackCleaner::CleanMangledFunction(dropped.toUpper()).isEmpty()) << qPrintable(dropped);
}

// The symbols use the codes StackCleaner reads. A const reference counts as a plain value and only
// a non-const one gets &; a pointer or shared_ptr becomes the object type it points to. Template
// arguments go into square brackets, since angle brackets already enclose the type name in o<...>.
// The result part stays empty unless the text names a return type other than void. Text without a
// parameter list gives an empty symbol.
TEST(RuntimeFrames, WritesDemangledRoutinesAsFrameSymbols)
{
    const struct
    {
        const char *demangled;
        const char *symbol;
    } rows[] = {
        { "Device::UpdateOnlineState()", "Device.UpdateOnlineState%%" },
        { "ErrorReporterWindow::setError(ReportedError const&)", "ErrorReporterWindow.setError%%o<ReportedError>" },
        { "Ns::f(int, QString const&, bool&, double, QList<QString>, Device*)", "Ns.f%%i4s&bf8A1so<Device>" },
        { "(anonymous namespace)::Run(std::shared_ptr<Morvantis> const&) const", "Run%%o<Morvantis>" },
        { "QEventLoop::exec(QFlags<QEventLoop::ProcessEventsFlag>)",
          "QEventLoop.exec%%o<QFlags[QEventLoop.ProcessEventsFlag]>" },
        { "Table::operator=(Table const&)", "Table.operator_%%o<Table>" },
        // A template names its return type first.
        { "QString Ns::Convert<int>(int)", "Ns.Convert[int]%s%i4" },
        { "void (anonymous namespace)::Each<QList<int> >(QList<int>&)", "Each[QList[int]_]%%&A1i4" },
        { "not a routine", "" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(RuntimeFrames::SymbolFor(QString::fromLatin1(row.demangled)), QString::fromLatin1(row.symbol))
            << row.demangled;
}

TEST(RuntimeFrames, AThrownRuntimeExceptionCarriesItsStackToTheCleaner)
{
    try {
        // The signature int, QString const& becomes i4s in the frame symbol and "(int32, string)"
        // after cleaning, which is the text searched for below.
        CrashTest::ThrowFromHere(2, QStringLiteral("disk gone"));
        // Without this, a call that returned normally would skip the catch block and the test
        // would pass without checking anything.
        FAIL() << "nothing thrown";
    } catch (const RuntimeException &error) {
        const ReportedError reported = ReportedError::From(error);
        EXPECT_EQ(reported.typeName, "RuntimeException");
        EXPECT_EQ(reported.errorNumber, 7);
        EXPECT_EQ(reported.message, "disk gone");
        // The three nested calls and their callers must all be there; a shorter stack would mean
        // that the capture was cut off.
        ASSERT_GT(reported.stack.size(), 4);
        const QStringList clean = StackCleaner::CleanStack(reported.stack);
        // Three nested calls, the innermost nearest to number 0; no run-time frame.
        EXPECT_EQ(clean.filter(QStringLiteral("Sub CrashTest.ThrowFromHere(int32, string)")).size(), 3)
            << qPrintable(clean.join('\n'));
        EXPECT_TRUE(clean.filter(QRegularExpression(QStringLiteral("\\bmain\\(|QCoreApplication\\.exec"))).isEmpty());
    }
}
