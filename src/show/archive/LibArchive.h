// libarchive, loaded the first time an archive is read or written: starting
// the program does not wait for it and the libraries it brings with it. Every
// call goes through Api(); an entry point that makes the first archive object
// of a task asks Available() first, so a missing library is a failure message
// rather than a crash.
#pragma once

#include <QString>
#include <archive.h>
#include <archive_entry.h>

#define OV_LIBARCHIVE_FUNCTIONS(F)                                                                             \
    F(archive_entry_clear) F(archive_entry_copy_pathname) F(archive_entry_filetype) F(archive_entry_free)      \
    F(archive_entry_hardlink) F(archive_entry_mtime) F(archive_entry_mtime_is_set) F(archive_entry_mtime_nsec) \
    F(archive_entry_new) F(archive_entry_pathname) F(archive_entry_set_filetype) F(archive_entry_set_gid)      \
    F(archive_entry_set_mtime) F(archive_entry_set_perm) F(archive_entry_set_size) F(archive_entry_set_uid)    \
    F(archive_entry_size) F(archive_entry_size_is_set) F(archive_entry_symlink) F(archive_errno)             \
    F(archive_error_string)                                                                                    \
    F(archive_read_close) F(archive_read_data_block) F(archive_read_free) F(archive_read_new)                  \
    F(archive_read_next_header) F(archive_read_open1) F(archive_read_open_fd)                                  \
    F(archive_read_set_callback_data) F(archive_read_set_read_callback) F(archive_read_set_skip_callback)     \
    F(archive_read_support_filter_bzip2) F(archive_read_support_filter_gzip)                                   \
    F(archive_read_support_format_7zip) F(archive_read_support_format_ar) F(archive_read_support_format_cab)   \
    F(archive_read_support_format_cpio) F(archive_read_support_format_empty)                                   \
    F(archive_read_support_format_iso9660) F(archive_read_support_format_lha)                                  \
    F(archive_read_support_format_rar) F(archive_read_support_format_rar5) F(archive_read_support_format_tar)  \
    F(archive_read_support_format_warc) F(archive_read_support_format_xar) F(archive_read_support_format_zip)  \
    F(archive_set_error) F(archive_write_close) F(archive_write_data) F(archive_write_data_block)              \
    F(archive_write_disk_new) F(archive_write_disk_set_options) F(archive_write_disk_set_standard_lookup)     \
    F(archive_write_finish_entry) F(archive_write_free) F(archive_write_header) F(archive_write_new)           \
    F(archive_write_open2) F(archive_write_set_bytes_in_last_block) F(archive_write_set_format_gnutar)

namespace LibArchive {

struct Functions
{
#define OV_LIBARCHIVE_MEMBER(name) decltype(&::name) name = nullptr;
    OV_LIBARCHIVE_FUNCTIONS(OV_LIBARCHIVE_MEMBER)
#undef OV_LIBARCHIVE_MEMBER
};

// Loads the library on the first call. False, with the reason in *failure,
// when it or one of its functions is missing.
bool Available(QString *failure = nullptr);

// The library's functions. Only for code that holds an archive object, or that
// has had Available() answer true: otherwise every function is null.
const Functions &Api();

} // namespace LibArchive
