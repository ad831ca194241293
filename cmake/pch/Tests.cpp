// The translation unit that builds each of the tests' precompiled headers.
