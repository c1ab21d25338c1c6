// The higher layer: it may call the lower one.
int LowValue();
int HighValue() {
    return LowValue() + 1;
}
