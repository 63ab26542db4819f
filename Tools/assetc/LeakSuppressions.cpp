// Fontconfig and Pango, which librsvg draws text with, keep caches for the whole process and never free
// them. Under LeakSanitizer those would fail every build of the art, so they are excused here.
// The name is the sanitizer's own hook, which it looks up at start.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n";
}
