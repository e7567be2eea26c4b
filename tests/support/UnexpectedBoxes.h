#pragma once

// Every test program with windows watches for message boxes that no step of
// the test answers: a box still on top after the grace time fails the running
// test with its text and is answered as the shared answerers answer by default
// (yes to a question, OK otherwise), so the test ends instead of hanging.

// The grace time in milliseconds (ten seconds unless a test sets another).
void SetUnexpectedBoxGrace(int ms);
