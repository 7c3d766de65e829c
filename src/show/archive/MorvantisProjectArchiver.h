// Show archives (".mv2"): the header line "Morvantis 2 Data File v1.1, Created
// by Ostrand Vavazi v<version> on <date>", one NUL byte, then an uncompressed
// GNU tar of the show folder with paths "./...". Older archives are bzip2 tars
// without the header; plug-in packages (".m2p") come in either form. Both
// operations run on the calling thread, report success as a boolean, log
// "PackProject: ..." or "UnpackProject: ..." on failure and clean up.
//
// Packing writes header, NUL and tar through one atomic file: a failed pack
// leaves the old archive as it was. Only regular files and folders go in (links
// as the folder copy treats them: followed when they lead to something inside
// the show, left out otherwise), so that every archive we write unpacks here.
// Unpacking streams the payload through the safe extraction.
#pragma once

#include <QString>

namespace MorvantisProjectArchiver {

// The first bytes of every new-form archive.
inline constexpr char kSignature[] = "Morvantis 2";

bool PackProject(const QString &sourcePath, const QString &archivePath);
// destination: an existing folder made for this; deleted with everything in
// it when unpacking fails. *why (if given) is a sentence for the user when the
// refusal is one they can act on (the disk's reserve, a file that is no
// archive of any form), empty otherwise; it follows the caller's own "Could
// not ..." sentence, which names the file. No message of its own.
bool UnpackProject(const QString &archivePath, const QString &destination, QString *why = nullptr);

// Why an archive's file can not be read at all (not there, or its first read
// fails), for the user after the caller's "Could not ..." sentence; empty
// when it reads. Asked before a working folder is made for it.
QString WhyUnreadable(const QString &archivePath);

// True when the file reads to its end as a show archive: every entry and its
// contents, and a plain tar's end blocks. Only listed, nothing extracted, no
// dialog; false with the reason in *reason. Any thread.
bool ReadsToItsEnd(const QString &archivePath, QString *reason = nullptr);

// The header line, as PackProject writes it now.
QByteArray HeaderLine();

} // namespace MorvantisProjectArchiver
