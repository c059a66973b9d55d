/* Floating-point code on purpose: the scan over the kernel images must find it here. */
float FloatProbeScale(float value, float factor) {
    return value * factor + 0.5f;
}

double FloatProbeRatio(int a, int b) {
    return (double)a / (double)b;
}
