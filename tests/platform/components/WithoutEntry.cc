// A loadable library without a registration entry.
extern "C" int ComponentVersion(void) {
  return 1;
}
