#include "core/address_history.h"
#include "core/download_list.h"
#include "core/own_pages.h"
#include "core/typed_address.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pelquin {
namespace {

TEST(DownloadName, KeepsOnlyTheLastPartAndNoDangerousCharacters)
{
    EXPECT_EQ(safeDownloadName(QStringLiteral("report.zip")), QStringLiteral("report.zip"));
    EXPECT_EQ(safeDownloadName(QStringLiteral("../../etc/passwd")), QStringLiteral("passwd"));
    EXPECT_EQ(safeDownloadName(QStringLiteral("..\\..\\boot.ini")), QStringLiteral("boot.ini"));
    EXPECT_EQ(safeDownloadName(QStringLiteral(".bashrc")), QStringLiteral("bashrc"));
    EXPECT_EQ(safeDownloadName(QStringLiteral("-rf now")), QStringLiteral("rf now"));
    EXPECT_EQ(safeDownloadName(QStringLiteral("a\nb\x01" "c$(x).txt")),
              QStringLiteral("a_b_c_(x).txt"));
    EXPECT_EQ(safeDownloadName(QStringLiteral("..")), QStringLiteral("download"));
    EXPECT_EQ(safeDownloadName(QString()), QStringLiteral("download"));
    const QString longName = safeDownloadName(QString(500, QLatin1Char('x')) + ".pdf");
    EXPECT_LE(longName.size(), 120);
    EXPECT_TRUE(longName.endsWith(QStringLiteral(".pdf")));
}

TEST(DownloadName, ALongNameInAnyScriptFitsTheFileSystemWithItsPartialEnding)
{
    // 90 Chinese characters are 270 bytes: more than a file name may take.
    QString chinese;
    for (int i = 0; i < 90; ++i)
        chinese += QChar(0x5831 + i);
    const QString name = safeDownloadName(chinese + QStringLiteral(".pdf"));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
    EXPECT_LE((name + QStringLiteral(" (99).download")).toUtf8().size(), 255);
    EXPECT_TRUE(name.startsWith(chinese.left(40)));
    // Characters outside the basic plane are never cut in two.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(80);
    const QString cut = safeDownloadName(emoji + QStringLiteral(".txt"));
    EXPECT_LE(cut.toUtf8().size(), 240);
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);
    EXPECT_FALSE(cut.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(cut.endsWith(QStringLiteral(".txt")));
    EXPECT_TRUE(cut.chopped(4).size() % 2 == 0);

    // The file can really be made, and its partial file too.
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(name + QStringLiteral(".download")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.errorString());
}

TEST(DownloadName, NeverTakesAnExistingOrRunningName)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    EXPECT_EQ(uniqueDownloadPath(folder, QStringLiteral("report.zip"), {}),
              QDir(folder).filePath(QStringLiteral("report.zip")));
    QFile(QDir(folder).filePath(QStringLiteral("report.zip"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(uniqueDownloadPath(folder, QStringLiteral("report.zip"), {}),
              QDir(folder).filePath(QStringLiteral("report (1).zip")));
    const QSet<QString> running{QDir(folder).filePath(QStringLiteral("report (1).zip"))};
    EXPECT_EQ(uniqueDownloadPath(folder, QStringLiteral("report.zip"), running),
              QDir(folder).filePath(QStringLiteral("report (2).zip")));
    QFile(QDir(folder).filePath(QStringLiteral("notes"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(uniqueDownloadPath(folder, QStringLiteral("notes"), {}),
              QDir(folder).filePath(QStringLiteral("notes (1)")));
}

TEST(DownloadListTest, FollowsProgressAndStatesAndCancels)
{
    DownloadList list;
    QSignalSpy added(&list, &DownloadList::added);
    QSignalSpy changed(&list, &DownloadList::changed);
    int cancels = 0;
    DownloadEntry entry;
    entry.fileName = QStringLiteral("a.bin");
    entry.path = QStringLiteral("/d/a.bin");
    entry.tab = 3;
    const int first = list.add(entry, [&] { ++cancels; });
    const int second = list.add(entry, [&] { ++cancels; });
    EXPECT_EQ(added.count(), 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.activeCount(), 2);
    EXPECT_EQ(list.activePaths(), QSet<QString>{QStringLiteral("/d/a.bin")});

    list.setProgress(first, 512, 1024);
    EXPECT_EQ(list.find(first)->received, 512);
    EXPECT_EQ(downloadStateText(*list.find(first)), QStringLiteral("50%"));
    EXPECT_EQ(downloadStatusText(*list.find(first)),
              QStringLiteral("Downloading a.bin: 512 bytes of 1.0 KB"));
    list.setState(first, DownloadEntry::State::Finished);
    EXPECT_EQ(downloadStatusText(*list.find(first)),
              QStringLiteral("Download finished: a.bin saved in /d"));
    list.cancel(first);  // finished: nothing to cancel
    EXPECT_EQ(cancels, 0);
    list.setProgress(first, 1, 1);  // a finished entry no longer changes
    EXPECT_EQ(list.find(first)->received, 512);

    list.cancelAll();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(list.find(second)->state, DownloadEntry::State::Cancelled);
    EXPECT_EQ(list.activeCount(), 0);
    EXPECT_EQ(changed.count(), 3);
}

TEST(UserInfo, NeverShownButTypedLoginsStillLogIn)
{
    EXPECT_EQ(withoutUserInfo(QStringLiteral("http://alice:pw@host/x")),
              QStringLiteral("http://host/x"));
    EXPECT_EQ(withoutUserInfo(QStringLiteral("alice:pw@host/x")), QStringLiteral("host/x"));
    EXPECT_EQ(withoutUserInfo(QStringLiteral("https://a@b@host:81/p?q=a@b#c@d")),
              QStringLiteral("https://host:81/p?q=a@b#c@d"));
    EXPECT_EQ(withoutUserInfo(QStringLiteral("http://host/mail@x")),
              QStringLiteral("http://host/mail@x"));
    EXPECT_EQ(withoutUserInfo(QStringLiteral("mailto:bob@example.com")),
              QStringLiteral("mailto:bob@example.com"));
    const QUrl typed = typedAddressUrl(QStringLiteral("alice:pw@host/x"));
    EXPECT_EQ(typed.scheme(), QStringLiteral("http"));
    EXPECT_EQ(typed.userName(), QStringLiteral("alice"));
    EXPECT_EQ(typed.password(), QStringLiteral("pw"));
    EXPECT_EQ(typed.host(), QStringLiteral("host"));
}

TEST(UserInfo, NeverStoredInTheHistory)
{
    AddressHistory history;
    QString typed = QStringLiteral("http://alice:secret@example.com/x");
    history.addToHistory(typed);
    EXPECT_FALSE(history.requests().join(' ').contains(QStringLiteral("secret")));
    EXPECT_FALSE(typed.contains(QStringLiteral("alice")));
}

TEST(OwnPages, EscapeWhatCameFromTheWeb)
{
    const QString stopped = stoppedPageHtml(QStringLiteral("http://h/\"><script>x</script>"));
    EXPECT_FALSE(stopped.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(stopped.contains(QStringLiteral("stopped working")));
    const QString certificate = certificatePageHtml(QStringLiteral("<b>h</b>"),
                                                    QStringLiteral("<img src=x>"), QString());
    EXPECT_FALSE(certificate.contains(QStringLiteral("<img")));
    EXPECT_FALSE(certificate.contains(QStringLiteral("<button")));
    EXPECT_TRUE(certificate.contains(QStringLiteral("cannot be passed over")));
    EXPECT_TRUE(certificatePageHtml(QStringLiteral("h"), QStringLiteral("r"),
                                    QStringLiteral("https://a/accept/1"))
                    .contains(QStringLiteral("href=\"https://a/accept/1\"")));
}

}  // namespace
}  // namespace pelquin
