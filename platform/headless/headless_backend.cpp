// The headless backend of the tests.
