// Qt WebEngine's own code frees some of its objects with a size other than
// the one they were made with (inside Chromium, whenever a page goes), which
// AddressSanitizer stops on. Only that one check is off, for this executable.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
