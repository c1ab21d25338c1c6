// The lower layer keeps to itself.
int LowValue() {
    return 1;
}
