/* A library that carries nothing but its resources. */
int VerInfoFixture(void) { return 0; }
