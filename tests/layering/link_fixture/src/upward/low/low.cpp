// The lower layer calls the one above it: this must not link.
int HighValue();
int LowValue() {
    return 1;
}
int LowCallsUp() {
    return HighValue();
}
