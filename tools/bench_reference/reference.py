#!/usr/bin/env python3
"""The analysis kernels written with NumPy/SciPy, timed on the inputs of the C++ benchmarks.

Each kernel computes what its benchmark computes, on the same input: the far-field grid of the
largest set (401 x 1621, an elliptical Gaussian beam tilted 0.1 rad over uniform noise in [0, 2)
drawn from the same Mersenne Twister stream as the benchmark), the N = 200 set of 201 profiles of
3241 points, and the folded Gaussian far field of the fibre benchmark. It prints the median time of
each kernel in CPU milliseconds, single-threaded, beside a few results to compare with the
program's. With --workspace, it also opens the 200-scan workspace file the open benchmark writes
(TAV_BENCH_WORKSPACE=<file> build/bench/bin/workspace_open_benchmark). compare.py beside it runs
the C++ benchmarks and these kernels in one run and prints the ratios.

    sudo apt-get install python3-numpy python3-scipy     # Debian packages; PyPI is not needed
    cmake --preset bench && cmake --build --preset bench -j3
    build/bench/bin/dravenor_benchmark; build/bench/bin/varnock_benchmark
    build/bench/bin/document_3d_benchmark; build/bench/bin/chart3d_benchmark
    /usr/bin/python3 tools/bench_reference/reference.py
"""

import argparse
import binascii
import os

for _threads in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ[_threads] = "1"

import statistics  # noqa: E402
import time  # noqa: E402

import numpy as np  # noqa: E402
import scipy.special  # noqa: E402

PI = 3.141592653589793
TWO_PI_FLOAT = float(np.float32(6.2831855))
CONE_STEP = float(np.float32(0.1)) * 0.017453292519943295  # radians per cone
POWER_SCALE = 43.8244


# ---------------------------------------------------------------------------- inputs

def uniform_noise(count, low, high, seed=1):
    """What std::uniform_real_distribution<double>(low, high) draws from std::mt19937(seed)."""
    raw = np.random.RandomState(seed).randint(0, 2**32, size=2 * count, dtype=np.uint64).astype(np.float64)
    canonical = (raw[0::2] + raw[1::2] * 2.0**32) / 2.0**64
    return canonical * (high - low) + low


def direction(theta, phi):
    theta, phi = np.broadcast_arrays(theta, phi)
    return np.stack([np.sin(theta) * np.cos(phi), np.sin(theta) * np.sin(phi), np.cos(theta)], axis=-1)


def elliptical_beam(tilt, azimuth, orientation, a, b):
    axis = direction(tilt, azimuth)
    meridian = direction(tilt + PI / 2, azimuth)
    across = np.cross(axis, meridian)
    e1 = np.cos(orientation) * meridian + np.sin(orientation) * across
    e2 = np.cross(axis, e1)

    def intensity(p):
        u = p @ e1 / a
        v = p @ e2 / b
        return np.where(p @ axis > 0.0, 255.0 * np.exp(-2.0 * (u * u + v * v)), 0.0)

    return intensity


def benchmark_beam():
    return elliptical_beam(0.1, 0.7, 0.3, 0.2, 0.12)


def largest_grid():
    """The far-field grid of the Dravenor benchmark: 401 azimuth rows of 1621 polar columns."""
    n_phi, n_theta = 401, 1621
    theta = (np.arange(n_theta) / 3240.0 * PI).astype(np.float32)
    phi = np.arange(n_phi) * TWO_PI_FLOAT / (n_phi - 1)
    points = direction(theta.astype(np.float64)[None, :], phi[:, None])
    data = benchmark_beam()(points) + uniform_noise(n_phi * n_theta, 0.0, 2.0).reshape(n_phi, n_theta)
    return theta, data.astype(np.float32)


def largest_set():
    """The document's N = 200 set: scan k at azimuth k pi / 200, point i at the signed theta."""
    n = 200
    theta = ((np.arange(3241) * (1.0 / 3240.0) - 0.5) * PI).astype(np.float32)
    phi = np.arange(n + 1) * PI / n
    points = direction(theta.astype(np.float64)[None, :], phi[:, None])
    data = benchmark_beam()(points) + uniform_noise((n + 1) * 3241, 0.0, 2.0).reshape(n + 1, 3241)
    return theta, data.astype(np.float32)


def largest_surface():
    """The 3D view's rectangular surface of the mesh benchmark: 1621 rows of 200 azimuth columns,
    an elliptical beam of height 100, and the default clip levels as the colour mapping."""
    n_theta, n_scans = 1621, 200
    t = ((np.arange(n_theta, dtype=np.float32) / (n_theta - 1) - 0.5) * np.float32(PI))[:, None]
    phi = (np.arange(n_scans, dtype=np.float32) * np.float32(PI) / (n_scans - 1))[None, :]
    x = (-90.0 * t * np.cos(phi)).astype(np.float32)
    y = (90.0 * t * np.sin(phi)).astype(np.float32)
    z = (100.0 * np.exp(-(x * x / 800.0 + y * y / 1800.0))).astype(np.float32)
    levels = np.array([0, 5, 13.5, 25, 36.8, 50, 60.7, 75, 90, 100], dtype=np.float32)
    colors = np.array([[0.37, 0, 0.37], [0.37, 0, 0.37], [0.78, 0, 0.78], [0.62, 0.24, 1], [0, 0, 1],
                       [0, 0.64, 0], [0.5, 1, 0], [1, 1, 0], [1, 0, 0], [1, 1, 1]], dtype=np.float32)
    return x.ravel(), y.ravel(), z.ravel(), levels, colors


def folded_gaussian(radius=5.2, wavelength=1550.0, samples=1621):
    angle = ((np.arange(samples) - samples // 2) * (PI / 180.0) / 18.0).astype(np.float32)
    scale = PI * radius * 1000.0 / wavelength
    power = (255.0 * np.exp(-2.0 * scale**2 * np.sin(angle.astype(np.float64)) ** 2)).astype(np.float32)
    c = samples // 2
    k = np.arange(c + 1)
    folded_power = ((power[c - k] + power[c + k]) / 2).astype(np.float32)
    folded_angle = ((np.abs(angle[c - k] - angle[c]) + np.abs(angle[c + k] - angle[c])) / 2).astype(np.float32)
    return folded_power, folded_angle


# ---------------------------------------------------------------------------- kernels

def trapezoid_widths(theta):
    t = theta.astype(np.float64)
    padded = np.concatenate([t[:1], t, t[-1:]])
    return np.abs(padded[2:] - padded[:-2]) / 2.0


def solid_angle_weights(theta, n_phi):
    """Per point: trapezoid width in theta times |sin theta| times the azimuth weight."""
    h = np.full(n_phi, TWO_PI_FLOAT / (n_phi - 1))
    h[[0, -1]] /= 2.0
    return h[:, None] * (trapezoid_widths(theta) * np.abs(np.sin(theta.astype(np.float64))))[None, :]


def cones_from_keys(keys, power):
    """Cumulative power within j * 0.1 degree of the axis, from each point's cosine from the axis.

    Only the points that carry power are binned; the farthest point of all sets the cone count.
    """
    carrying = power > 0.0
    angle = np.arccos(np.clip(keys[carrying], -1.0, 1.0))
    index = np.clip(np.ceil(angle / CONE_STEP - 1e-9).astype(np.int64), 1, 1800)
    count = int(np.ceil(np.arccos(max(keys.min(), -1.0)) * 57.29577951308232 * 10.0))
    bins = np.bincount(index, weights=power[carrying], minlength=1801)
    bins[count] += bins[count + 1:].sum()
    return np.cumsum(bins[: count + 1])


def power_about_pole(theta, data, offset):
    excess = np.maximum(data - np.float32(offset), 0.0)
    power = (excess * solid_angle_weights(theta, data.shape[0])).sum(axis=0)
    return cones_from_keys(np.cos(theta.astype(np.float64)), power)


def power_about_axis(theta, data, offset, axis_theta, axis_phi):
    n_phi = data.shape[0]
    phi = np.arange(n_phi) * TWO_PI_FLOAT / (n_phi - 1)
    axis = direction(axis_theta, axis_phi)
    t = theta.astype(np.float64)
    keys = np.outer(np.cos(phi) * axis[0] + np.sin(phi) * axis[1], np.sin(t)) + np.cos(t) * axis[2]
    excess = np.maximum(data - np.float32(offset), 0.0)
    return cones_from_keys(keys, excess * solid_angle_weights(theta, n_phi))


def centroid_and_axes(theta, data):
    """Mass-weighted mean direction and the two eigenvectors of the inertia tensor off the beam axis.

    The moments separate into row sums against column tables (sin, cos theta and their products)
    and the azimuth of each row, so the grid is read by a few matrix-vector products.
    """
    n_phi = data.shape[0]
    step = TWO_PI_FLOAT / (n_phi - 1)
    phi = np.arange(n_phi - 1) * step
    t = theta.astype(np.float64)
    s, c = np.sin(t), np.cos(t)
    weighted = np.maximum(data[:-1], np.float32(0.0)).astype(np.float64)
    columns = (trapezoid_widths(theta) * s * step)[:, None] * np.stack([np.ones_like(s), s, c, s * s, s * c, c * c], 1)
    m, ms, mc, mss, msc, mcc = (weighted @ columns).T
    cp, sp = np.cos(phi), np.sin(phi)
    total = m.sum()
    centroid = np.array([cp @ ms, sp @ ms, mc.sum()]) / total
    mxx, myy, mxy = cp * cp @ mss, sp * sp @ mss, cp * sp @ mss
    mxz, myz, mzz = cp @ msc, sp @ msc, mcc.sum()
    tensor = np.array([[myy + mzz, -mxy, -mxz], [-mxy, mxx + mzz, -myz], [-mxz, -myz, mxx + myy]])
    _, vectors = np.linalg.eigh(tensor)
    beam_axis = np.argmax(np.abs(vectors.T @ centroid))
    axes = np.delete(vectors, beam_axis, axis=1).T
    return centroid, axes


def near_field_and_area(power, angle, wavelength=1550.0, dr=0.1):
    """Inverse Hankel transform radius by radius (in blocks) until 40 dB down, then the effective area."""
    a = angle.astype(np.float64)
    padded = np.concatenate([a[:1], a, a[-1:]])
    weight = (padded[2:] - padded[:-2]) / 2.0
    frequency = 2.0 * PI * np.sin(a) / wavelength
    amplitude = np.sqrt(power.astype(np.float64)) * np.sin(2.0 * a) * weight
    block = 128
    intensity = np.empty(0)
    while True:
        radius = (np.arange(block) + intensity.size) * float(np.float32(dr * 1000.0))
        field = scipy.special.j0(np.outer(radius, frequency)) @ amplitude
        intensity = np.concatenate([intensity, field * field])
        running = np.maximum.accumulate(intensity)
        fallen = np.nonzero(intensity < 1e-4 * running)[0]
        if fallen.size:
            intensity = intensity[: fallen[0] + 1]
            break
    m = intensity.size - 1
    i = np.arange(m + 1, dtype=np.float64)
    w = np.ones(m + 1)
    w[0], w[m] = 0.0, 0.5
    numerator = (w * i * intensity).sum()
    denominator = (w * i * intensity * intensity).sum()
    return intensity, 2.0 * PI * dr * dr * numerator**2 / denominator


def recompute_after_load(scan_theta, scans, noise_peak=2.0, gain=0):
    """Centroid, axes, power versus angle about the centroid, power in cones about the optical axis."""
    n = scans.shape[0] - 1
    grid = np.concatenate([scans[:n, 1620:], scans[:, 1620::-1]])
    theta = scan_theta[1620:]
    centroid, axes = centroid_and_axes(theta, grid)
    c = centroid / np.linalg.norm(centroid)
    axis_theta, axis_phi = np.arctan2(np.hypot(c[0], c[1]), c[2]), np.arctan2(c[1], c[0]) % (2 * PI)
    factor = 10.0 ** (-gain / 20.0) * POWER_SCALE
    vs_angle = factor * power_about_axis(theta, grid, int(noise_peak), axis_theta, axis_phi)
    t = scan_theta.astype(np.float64)
    excess = np.maximum(scans[:n] - np.float32(noise_peak), 0.0).sum(axis=0)
    per_point = np.abs(np.sin(t)) * trapezoid_widths(scan_theta) * excess
    cone = np.bincount(np.abs(np.arange(3241) - 1620), weights=per_point, minlength=1621)
    in_cone = np.cumsum(cone * factor * PI / n)
    return centroid, axes, vs_angle, in_cone


def flip_data(scan_theta, scan_phi, scans, theta, phi, grid):
    """The radial grid of a diametral set, into arrays made beforehand: the first N scans from the
    centre outwards, then all N + 1 from the centre backwards, a half turn further on."""
    n = scans.shape[0] - 1
    theta[:] = scan_theta[1620:]
    phi[:n] = scan_phi[:n]
    phi[n:] = scan_phi + np.float32(PI)
    grid[:n] = scans[:n, 1620:]
    grid[n:] = scans[:, 1620::-1]


def pole_rotation(axis):
    """The matrix taking the axis to the pole about a horizontal turning axis."""
    v = np.asarray(axis, np.float64)
    rho = np.hypot(v[0], v[1])
    tilt = np.arcsin(min(rho / np.linalg.norm(v), 1.0))
    alpha = tilt if v[2] >= 0.0 else PI - tilt
    u = np.array([-v[1] / rho, v[0] / rho, 0.0]) if rho > 0.0 else np.array([1.0, 0.0, 0.0])
    k = np.array([[0.0, -u[2], u[1]], [u[2], 0.0, -u[0]], [-u[1], u[0], 0.0]])
    return np.eye(3) + np.sin(alpha) * k + (1.0 - np.cos(alpha)) * (k @ k)


def cross_section(theta, grid, axis1, axis2, samples=3241):
    """The far field along the great circle through both axes, sampled bilinearly from the grid
    and ordered by the signed angle from axis1."""
    n_phi, n_theta = grid.shape
    a1 = np.asarray(axis1, np.float64)
    a2 = np.asarray(axis2, np.float64)
    normal = np.cross(a1, a2)
    c, d = -normal[0] / normal[2], -normal[1] / normal[2]
    along_x = abs(d) >= abs(c)
    cu, ct = (d, c) if along_x else (c, d)
    extent = np.sqrt((1.0 + cu * cu) / (1.0 + c * c + d * d))
    t = np.linspace(-extent, extent, samples)
    a = 1.0 + cu * cu
    half = cu * ct * t
    root = np.sqrt(np.maximum(half * half - a * ((1.0 + ct * ct) * t * t - 1.0), 0.0))
    u = np.concatenate([(root - half) / a, (-half - root) / a])
    t = np.concatenate([t, t])
    z = ct * t + cu * u
    points = np.stack([t, u, z] if along_x else [u, t, z], axis=1)
    points = points[z >= np.cos(float(theta[-1]))]
    polar = np.arccos(np.clip(points[:, 2], -1.0, 1.0))
    azimuth = np.arctan2(points[:, 1], points[:, 0]) % (2.0 * PI)
    g = np.clip(np.searchsorted(theta, polar), 1, n_theta - 1)
    q = np.clip(np.floor((n_phi - 1) * azimuth / (2.0 * PI)), 0, n_phi - 2).astype(np.int64)
    across = (polar - theta[g - 1]) / (theta[g] - theta[g - 1])
    row0 = grid[q, g - 1] + (grid[q, g] - grid[q, g - 1]) * across
    row1 = grid[q + 1, g - 1] + (grid[q + 1, g] - grid[q + 1, g - 1]) * across
    values = row0 + (row1 - row0) * ((azimuth * (n_phi - 1) / (2.0 * PI)) - q)
    turned = points @ pole_rotation(a1)
    angle = np.arccos(np.clip(turned[:, 2], -1.0, 1.0))
    far = np.arctan2(turned[:, 1], turned[:, 0]) % (2.0 * PI) > PI
    key = np.where(far, -angle, angle)
    order = np.argsort(key, kind="stable")
    return key[order], values[order]


REFLECTED_BYTES = np.array([int(f"{b:08b}"[::-1], 2) for b in range(256)], dtype=np.uint8)
PROFILE_BYTES = 3241 * 4


def reflected16(value):
    return int(f"{value:016b}"[::-1], 2)


def open_measurement(path, scan_theta):
    """The program's open of a workspace file without its windows: the whole file in one read,
    every checked record's CRC-16 (reflected 0x8408) tested, the measurement's profiles taken,
    then the recomputation after a load."""
    raw = np.fromfile(path, dtype=np.uint8)
    reflected = memoryview(REFLECTED_BYTES[raw])
    words = raw[: raw.size - raw.size % 2]
    profiles = []
    peaks = None
    offset = 40
    while offset + 6 <= raw.size:
        tag, length, crc = (int(w) for w in words[offset:offset + 6].view("<u2"))
        offset += 6
        if length == 0xFFFF and crc == 0xFFFF:
            continue
        if reflected16(binascii.crc_hqx(reflected[offset:offset + length], 0)) != crc:
            raise ValueError(f"record at {offset - 6} is damaged")
        if length == PROFILE_BYTES:
            profiles.append(offset)
        elif profiles and peaks is None:
            peaks = raw[offset:offset + length].view("<f4")
        offset += length
    scans = np.stack([raw[o:o + PROFILE_BYTES].view("<f4") for o in profiles[2:]])
    return recompute_after_load(scan_theta, scans, noise_peak=max(0.0, float(peaks.max())))


def surface_with_colour_mapping(x, y, z, levels, colors):
    """The node coordinates of the surface and each node's colour interpolated between levels."""
    points = np.stack([x, y, z], axis=1)
    rgb = np.stack([np.interp(z, levels, colors[:, c]) for c in range(3)], axis=1).astype(np.float32)
    return points, rgb


# ---------------------------------------------------------------------------- timing

class Inputs:
    """The inputs of every kernel, made once."""

    def __init__(self):
        self.theta, self.grid = largest_grid()
        self.centroid, self.axes = centroid_and_axes(self.theta, self.grid)
        self.axis_theta = float(np.float32(np.arctan2(np.hypot(self.centroid[0], self.centroid[1]), self.centroid[2])))
        self.axis_phi = float(np.float32(np.arctan2(self.centroid[1], self.centroid[0])))
        self.folded_power, self.folded_angle = folded_gaussian()
        self.scan_theta, self.scans = largest_set()
        self.scan_phi = (np.arange(201) * PI / 200).astype(np.float32)
        self.flipped = (np.empty(1621, np.float32), np.empty(401, np.float32), np.empty((401, 1621), np.float32))
        self.reference = np.asarray(self.centroid, np.float32)
        self.section_axis = np.array([-self.reference[1], self.reference[0], 0.0], np.float32)
        self.surface = largest_surface()


def timed_rows(s, workspace=None):
    """(name, kernel, repeats) of every timed kernel; the open only with a workspace file."""
    rows = [
        ("power in cones about the pole", lambda: power_about_pole(s.theta, s.grid, 2), 30),
        ("power in cones about a tilted axis (the centroid)",
         lambda: power_about_axis(s.theta, s.grid, 2, s.axis_theta, s.axis_phi), 15),
        ("centroid + principal axes", lambda: centroid_and_axes(s.theta, s.grid), 15),
        ("near field + effective area", lambda: near_field_and_area(s.folded_power, s.folded_angle), 30),
        ("recomputation after a load, N = 200", lambda: recompute_after_load(s.scan_theta, s.scans), 15),
        ("flip of the N = 200 set into the radial grid",
         lambda: flip_data(s.scan_theta, s.scan_phi, s.scans, *s.flipped), 100),
        ("cross section through the centroid",
         lambda: cross_section(s.theta, s.grid, s.reference, s.section_axis), 30),
        ("surface build with colour mapping", lambda: surface_with_colour_mapping(*s.surface), 30),
    ]
    if workspace:
        rows.append(("open of the 200-scan workspace", lambda: open_measurement(workspace, s.scan_theta), 15))
    return rows


def cpu_ms(kernel):
    """CPU time of one call (user + system of this process), in milliseconds."""
    start = time.process_time()
    kernel()
    return 1000.0 * (time.process_time() - start)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--workspace", help="the 200-scan workspace file the open benchmark wrote")
    args = parser.parse_args()

    s = Inputs()
    print(f"NumPy {np.__version__}, SciPy {scipy.__version__}, single thread; median CPU time of repeats")
    for name, kernel, repeat in timed_rows(s, args.workspace):
        print(f"{name:52s} {statistics.median(cpu_ms(kernel) for _ in range(repeat)):8.2f} ms")
    print()
    pole = power_about_pole(s.theta, s.grid, 2)
    tilted = power_about_axis(s.theta, s.grid, 2, s.axis_theta, s.axis_phi)
    intensity, area = near_field_and_area(s.folded_power, s.folded_angle)
    recomputed = recompute_after_load(s.scan_theta, s.scans)
    section_angles, _ = cross_section(s.theta, s.grid, s.reference, s.section_axis)
    print(f"cones about the pole: {pole.size}, total {pole[-1]:.6f}")
    print(f"cones about the centroid: {tilted.size}, total {tilted[-1]:.6f}")
    print(f"centroid {s.centroid}, axes {s.axes[0]} {s.axes[1]}")
    print(f"near field: {intensity.size} radii, effective area {area:.4f} um^2")
    print(f"after a load: {recomputed[2].size} cones about the centroid, power in the last cone {recomputed[3][-1]:.3f}")
    print(f"cross section: {section_angles.size} points from {section_angles[0]:.4f} to {section_angles[-1]:.4f} rad")
    if args.workspace:
        opened = open_measurement(args.workspace, s.scan_theta)
        print(f"opened: {opened[2].size} cones about the centroid, power in the last cone {opened[3][-1]:.3f}")


if __name__ == "__main__":
    main()
