// Font configuration keeps caches that it never frees; the leak checker of
// the sanitizer build is told to leave them alone.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
