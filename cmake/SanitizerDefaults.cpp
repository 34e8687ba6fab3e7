// Run-time defaults of the sanitizers, compiled into every executable of a sanitized build.
// An option given in ASAN_OPTIONS still wins over these.
//
// intercept_tls_get_addr=0: the GCC 12 and clang 14 runtimes misread a thread's dynamic TLS
// block (one a dlopen'ed library such as the GL driver allocates) as an old glibc header
// whenever the block happens to land at a certain page offset, and the leak checker's tracer
// then crashes at exit ("Tracer caught signal 11") after every test has passed. Without the
// interceptor the checker still scans those blocks as part of the thread's memory.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
